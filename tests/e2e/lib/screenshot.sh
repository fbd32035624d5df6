# Sourced by end-to-end scripts: screenshots of the whole Xvfb screen.

# Writes a screenshot of the screen to the given file; fails when the screen cannot be read.
screenshot() {
    import -window root "$1" 2>/dev/null
}
