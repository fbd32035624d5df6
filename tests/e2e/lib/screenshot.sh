# Sourced by end-to-end scripts: screenshots of the whole Xvfb screen.

# Writes a screenshot of the screen to the given file; fails when the screen cannot be read. The
# file is remembered as the last screen a check read (LAST_SHOT), which a failure keeps.
screenshot() {
    LAST_SHOT=$1
    import -window root "$1" 2>/dev/null
}
