# shellcheck shell=bash
# Sourced by the scripts, not run: what several of them need. It sets no
# shell option, so that each script keeps its own.
#
#   fail MESSAGE...          says why the script gives up, and exits 1
#   note MESSAGE...          a step of the script's, for its log
#   exit_on_signals          HUP, INT and TERM end the script through its
#                            EXIT trap
#   wait_for SECONDS TEST... runs TEST until it succeeds; 1 when SECONDS pass
#   is_root, need_root WHY   whether the script runs as root; fail unless
#   CHROOT_ENV               env -i and the variables of a command in a root
#   session_gone SID         no live process is left in the session SID
#   end_session SID GRACE    ends what is left of the session SID
#   guard_sessions, start_session, end_sessions
#                            programs in sessions of their own, all ended on
#                            every way out of the script, SIGKILL included
#   new_builds_for_ninja     a build folder configured from now on is made
#                            for Ninja, where it is installed
#   qemu_cpu ARCH            qemu's name for the CPU of a Debian architecture
#   binfmt_ready ARCH        programs of ARCH run here, through qemu-user-static
#                            where ARCH is not this machine's (registered here
#                            where missing)

# The variables are read by the scripts that source this file; the single
# quotes keep the watcher's words for its own shell; the guard's
# functions run in the watcher.
# shellcheck disable=SC2016,SC2034,SC2317,SC2329

fail() {
    echo "${0##*/}: FAIL: $*" >&2
    exit 1
}

note() { echo "-- $*"; }

# new_builds_for_ninja: Ninja builds the tree in 5 to 9 % less time than
# Make on two cores (Make's own work: its recursion and dependency scans).
# CMake reads CMAKE_GENERATOR only for a new folder: one made for Make
# before keeps it.
new_builds_for_ninja() {
    if [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null; then
        export CMAKE_GENERATOR=Ninja
    fi
}

# exit_on_signals: a hang-up, Ctrl+C or kill (SIGTERM) ends the script
# through its EXIT trap, with the signal's exit status; without a trap of
# its own, the signal would end bash at once, and the EXIT trap would not run.
exit_on_signals() {
    local signal
    for signal in HUP INT TERM; do
        # shellcheck disable=SC2064  # the number is known now
        trap "exit $((128 + $(kill -l "$signal")))" "$signal"
    done
}

# wait_for SECONDS TEST...: runs TEST until it succeeds; 1 when SECONDS have
# passed first. TEST only looks: it must not change what it waits for. The
# pause between tries starts at 10 ms and doubles up to a tenth of a second,
# so that a quick condition is seen at once and a slow one costs ten tries a
# second. The clock is the microsecond one, whatever the locale's decimal
# point, so that the bound is SECONDS and not a second less.
wait_for() {
    local end=$((${EPOCHREALTIME//[!0-9]/} + $1 * 1000000)) pause=10 seconds
    shift
    until "$@"; do
        ((${EPOCHREALTIME//[!0-9]/} < end)) || return 1
        printf -v seconds '0.%03d' "$pause"
        sleep "$seconds"
        ((pause = pause * 2 > 100 ? 100 : pause * 2))
    done
}

is_root() { [ "$(id -u)" -eq 0 ]; }

need_root() { is_root || fail "run as root: $*"; }

# A command in a Debian root (chroot "$root" "${CHROOT_ENV[@]}" COMMAND...)
# gets a clean environment: root's home, the system's PATH, a UTF-8 locale,
# and this machine's proxies, which apt there uses too.
CHROOT_ENV=(env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8)
for proxy in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY; do
    [ -z "${!proxy:-}" ] || CHROOT_ENV+=("$proxy=${!proxy}")
done
unset proxy

# session_gone SID: no live (not zombie) process is left in the session SID;
# those that are go in LEFT. A session takes in whatever its leader starts,
# however it forks, unless a process makes a session of its own.
session_gone() {
    local pid state
    LEFT=()
    while read -r pid state; do
        [[ $state == Z* ]] || LEFT+=("$pid")
    done < <(ps -o pid=,stat= --sid "$1")
    [ ${#LEFT[@]} -eq 0 ]
}

# process_ended PID: the process PID, a job of this script, has ended (bash
# reaps its jobs as they end).
process_ended() { ! kill -0 "$1" 2>/dev/null; }

# end_session SID GRACE: gives the session SID GRACE seconds to end on its
# own, then asks what is left of it to end (SIGTERM), and forces what has not
# ended 5 seconds later (SIGKILL). Its leader, a job of this script, and the
# group it leads are told and watched first, without a look at every
# process of the machine; then whatever else of the session is left,
# however it forked.
end_session() {
    if ! wait_for "$2" process_ended "$1"; then
        kill -TERM -- "-$1" 2>/dev/null
        wait_for 5 process_ended "$1" || kill -KILL -- "-$1" 2>/dev/null
    fi
    session_gone "$1" && return 0
    kill -TERM "${LEFT[@]}" 2>/dev/null
    wait_for 5 session_gone "$1" && return 0
    kill -KILL "${LEFT[@]}" 2>/dev/null
    wait_for 5 session_gone "$1"
}

# A script that starts programs in sessions of their own lists them in
# $SESSIONS/sessions, a folder of its own that it removes at its end:
#   guard_sessions DIR   sets SESSIONS; should the script be killed outright,
#                        a watcher ends the sessions and removes DIR
#   start_session VARIABLE GRACE COMMAND...
#                        starts COMMAND in the background as the leader of a
#                        session of its own (a background job of a script is
#                        no group leader, so setsid makes the session in that
#                        very process), its id in VARIABLE and in the list;
#                        its standard input stays the script's. GRACE: the
#                        seconds it may take to end on its own once the
#                        sessions started after it have ended (mutter ends
#                        with its command, and cleans up only so)
#   end_sessions         ends every session in the list, the last started
#                        first
SESSIONS=''

start_session() {
    setsid "${@:3}" <&0 &
    printf -v "$1" %s "$!"
    echo "$! $2" >>"$SESSIONS/sessions"
}

end_sessions() {
    local sid grace
    while read -r sid grace; do end_session "$sid" "$grace"; done < <(tac "$SESSIONS/sessions" 2>/dev/null)
}

# guard_sessions DIR: a script killed outright (SIGKILL, as CTest ends a test
# past its time limit, with the processes it finds below the test's) runs no
# trap. The watcher started here, outside the script's process tree and in a
# session of its own, waits for the script's end; if DIR is still there, it
# ends the sessions and removes DIR. A script that ends as it should does
# both itself, and the watcher finds nothing to do.
guard_sessions() {
    SESSIONS=$1
    setsid -f bash -c 'source "$1" && SESSIONS=$3 && tail --pid="$2" -s 0.2 -f /dev/null &&
        if [ -d "$SESSIONS" ]; then end_sessions; rm -rf "$SESSIONS"; fi' \
        guard "${BASH_SOURCE[0]}" "$$" "$1" </dev/null >/dev/null 2>&1
}

# qemu_cpu ARCH: the CPU of the Debian architecture ARCH as qemu names it
# (qemu-CPU-static): aarch64 for arm64, arm for armhf and armel, s390x,
# ppc64le for ppc64el, riscv64, i386.
qemu_cpu() {
    local cpu
    cpu=$(dpkg-architecture -a"$1" -qDEB_HOST_GNU_CPU 2>/dev/null) || fail "unknown architecture \"$1\""
    case $cpu in
        powerpc64le) echo ppc64le ;;
        i?86) echo i386 ;;
        *) echo "$cpu" ;;
    esac
}

# binfmt_ready ARCH: the kernel runs programs of the Debian architecture
# ARCH: its own (amd64, and i386 beside it), or through qemu-user-static,
# whose interpreter binfmt_misc then names. Mounts binfmt_misc and
# registers the interpreter from qemu-user-static's binfmt.d file where
# either is missing; with its F flag the kernel opens the interpreter once,
# there, so that it runs inside any root too. Needs root for that.
binfmt_ready() {
    local cpu entry=/proc/sys/fs/binfmt_misc
    case $(dpkg --print-architecture)/$1 in
        "$1/$1" | amd64/i386) return 0 ;;
    esac
    cpu=$(qemu_cpu "$1")
    command -v "qemu-$cpu-static" >/dev/null || fail "qemu-$cpu-static is missing (qemu-user-static)"
    if [ ! -e "$entry/register" ]; then
        need_root "mounting binfmt_misc needs it"
        mount -t binfmt_misc binfmt_misc "$entry" || fail "cannot mount binfmt_misc at $entry"
    fi
    if [ ! -e "$entry/qemu-$cpu" ]; then
        need_root "registering qemu-$cpu-static with binfmt_misc needs it"
        [ -f "/usr/lib/binfmt.d/qemu-$cpu.conf" ] || fail "qemu-user-static has no binfmt.d file for $cpu"
        cat "/usr/lib/binfmt.d/qemu-$cpu.conf" >"$entry/register" ||
            fail "binfmt_misc refused qemu-$cpu-static"
    fi
    grep -qx enabled "$entry/qemu-$cpu" || fail "binfmt_misc's qemu-$cpu is disabled"
    grep -qx 'flags: .*F.*' "$entry/qemu-$cpu" ||
        fail "binfmt_misc's qemu-$cpu was registered without the F flag: its interpreter cannot run inside a root"
}
