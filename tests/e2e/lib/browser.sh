# A quiet headless start of the browser $browser, for the tests that read a
# page in it: browse <chromium options...>, each run with a profile of its
# own under $work, its messages in $work/browser.log.
# The flags of a quiet headless start; a proxy that leads nowhere, for
# loopback too, so that nothing the page might ask for could arrive.
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --hide-scrollbars --force-device-scale-factor=1
       --proxy-server=127.0.0.1:9 --proxy-bypass-list='<-loopback>')
# Chromium refuses to start as root with its sandbox on.
[ "$(id -u)" = 0 ] && flags+=(--no-sandbox)
runs=0
browse() {
    runs=$((runs + 1))
    "$browser" "${flags[@]}" --user-data-dir="$work/profile.$runs" "$@" 2>>"$work/browser.log"
}
