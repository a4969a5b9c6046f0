#!/usr/bin/env bash
# Plays the game headless into a private PulseAudio null sink and checks that its sound
# reaches the sink: the path a machine with a sound card takes, on one without.
# Usage: null_sink_playback.sh GAME
set -euo pipefail
game=$1

if ! command -v pulseaudio >/dev/null || ! command -v pactl >/dev/null; then
  echo "SKIP: pulseaudio and pactl are not installed (scripts/install-deps.sh installs them)"
  exit 77
fi
work=$(mktemp -d)
pulse_pid=""
cleanup() {
  if [ -n "$pulse_pid" ]; then kill "$pulse_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# A server of our own: its own runtime directory, so it meets no other and no other meets it.
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$HOME"
pulseaudio --daemonize=yes --exit-idle-time=-1 -n --load=module-null-sink \
  --load=module-native-protocol-unix --log-target=file:"$work/pulse.log" 2>/dev/null
for _ in $(seq 50); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.1
done
pulse_pid=$(cat "$XDG_RUNTIME_DIR/pulse/pid")
pactl info >/dev/null || { cat "$work/pulse.log"; echo "FAIL: the null sink did not start"; exit 1; }

QT_QPA_PLATFORM=offscreen "$game" --verbose --data-dir "$work/data" --quit-after 10000 \
  >"$work/game.log" 2>&1 &
game_pid=$!
# Sound starts once the menu's intro has played, later still on a busy machine: watch for the
# stream for as long as the game runs rather than a fixed time.
streams=""
while kill -0 "$game_pid" 2>/dev/null; do
  streams=$(pactl list short sink-inputs)
  [ -n "$streams" ] && break
  sleep 0.1
done
rc=0
wait "$game_pid" || rc=$?
cat "$work/game.log"
echo "streams while the menu played: ${streams:-none}"
[ "$rc" -eq 0 ] || { echo "FAIL: the game exited with $rc"; exit 1; }
if grep -q "没有可用的音频输出设备" "$work/game.log"; then
  echo "FAIL: the game found no audio device on the null sink"
  exit 1
fi
[ -n "$streams" ] || { echo "FAIL: the game played nothing into the sink"; exit 1; }
echo "the game played into the null sink"
