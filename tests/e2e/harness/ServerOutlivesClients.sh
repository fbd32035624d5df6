#!/usr/bin/env bash
# The scripts' X server keeps its state when its last client leaves. A server that resets then
# cuts off a client that connects meanwhile, and between two starts of the program only short
# clients come and go: a property that one client puts on the root window must still be there for
# the next, after the first has gone and none is left.
# Usage: ServerOutlivesClients.sh
set -u

# shellcheck source=../lib/xvfb.sh
. "$(dirname "$0")/../lib/xvfb.sh"
e2e_under_xvfb 30 "$0" "$@"

command -v xprop >/dev/null || { echo "FAIL: xprop is needed"; exit 1; }
timeout 10 xprop -root -f E2E_LEFT_BY_A_CLIENT 8s -set E2E_LEFT_BY_A_CLIENT kept ||
    { echo "FAIL: could not set a property on the root window"; exit 1; }
# The client above has gone, and with it the server's last one.
seen=$(timeout 10 xprop -root E2E_LEFT_BY_A_CLIENT 2>&1)
case $seen in
    *'"kept"'*) echo "PASS" ;;
    *) echo "FAIL: the server reset once its last client left: the root window's property reads '$seen'"
       exit 1 ;;
esac
