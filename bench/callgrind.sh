#!/usr/bin/env bash
# Instructions of a fixed simulator run under callgrind: 10 game-minutes at
# 60 fps, seed 1, sample settings. Prints the total, per tick, and the share
# spent in the plugin module itself (self cost of Tamberlo.so) per pass.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" \
  build/linux/sim/tamberlo-sim --minutes 10 --seed 1 --json "$out/run.json" >/dev/null 2>"$out/valgrind.log"
callgrind_annotate --threshold=100 "$out/callgrind.out" >"$out/annotated.txt" 2>/dev/null
ticks=$(sed -n 's/.*"ticks": \([0-9]*\).*/\1/p' "$out/run.json")
passes=$(sed -n 's/.*"passes": \([0-9]*\).*/\1/p' "$out/run.json")
awk -v ticks="$ticks" -v passes="$passes" '
  /PROGRAM TOTALS/ { gsub(",", "", $1); total = $1 }
  /\[.*\]$/ {
    ir = $1; gsub(",", "", ir)
    if ($NF ~ /Tamberlo\.so\]$/) plugin += ir
    else if ($NF ~ /tamberlo-sim\]$/) host += ir
  }
  END {
    printf "callgrind, tamberlo-sim --minutes 10 --seed 1 (%d ticks, %d passes)\n", ticks, passes
    printf "  instructions in all        %15.0f  (%.0f per tick)\n", total, total / ticks
    printf "  in the plugin module       %15.0f  (%.1f per pass)\n", plugin, plugin / passes
    printf "  in the host and the world  %15.0f  (%.1f per tick)\n", host, host / ticks
    printf "  elsewhere (libraries, start-up, loading) %.0f\n", total - plugin - host
  }' "$out/annotated.txt"

# The watch on Horses.dat: the same run with the sample settings saved again
# (spawn_frequency 0.5) at game minute 5. Collected only inside one look at the
# file's time and size (StampOf, once per look, counted by its calls of
# last_write_time) and inside the one reload (SettingsWatch::ReadSettled: the
# read, the reader with its log lines, the new settings in place, the line of
# what is in use).
sed 's/^spawn_frequency=.*/spawn_frequency=0.5/' config/Horses.dat >"$out/edit.dat"
collected() {
  valgrind --tool=callgrind --toggle-collect="$1" --callgrind-out-file="$out/$2.out" \
    build/linux/sim/tamberlo-sim --minutes 10 --seed 1 --edit 5:"$out/edit.dat" >/dev/null \
    2>"$out/$2.log"
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$out/$2.log"
}
look=$(collected 'tamberlo::StampOf*' look)
looks=$(awk '/^c?fn=\([0-9]+\) .*last_write_time/ { match($0, /\([0-9]+\)/); id = substr($0, RSTART, RLENGTH) }
  /^cfn=/ { match($0, /\([0-9]+\)/); current = substr($0, RSTART, RLENGTH) }
  /^calls=/ && current == id { split($0, a, /[= ]/); n += a[2] }
  END { print n }' "$out/look.out")
# A look that reads the file's bytes and compares them with the version in use
# (SettingsWatch::LookAtContent, every third second; counted by its calls of
# ReadWholeFile).
content=$(collected 'tamberlo::SettingsWatch::LookAtContent*' content)
contents=$(awk '/^c?fn=\([0-9]+\) .*ReadWholeFile/ { match($0, /\([0-9]+\)/); id = substr($0, RSTART, RLENGTH) }
  /^cfn=/ { match($0, /\([0-9]+\)/); current = substr($0, RSTART, RLENGTH) }
  /^calls=/ && current == id { split($0, a, /[= ]/); n += a[2] }
  END { print n }' "$out/content.out")
reload=$(collected 'tamberlo::SettingsWatch::ReadSettled*' reload)
printf "callgrind, the same run with Horses.dat saved again at minute 5\n"
printf "  one look at Horses.dat     %15.0f  (%d looks, %.0f in all)\n" $((look / looks)) "$looks" "$look"
printf "  one read of its bytes      %15.0f  (%d reads, %.0f in all)\n" $((content / contents)) "$contents" "$content"
printf "  one reload                 %15.0f\n" "$reload"

# The player's key: the same run with toggle_key unset (the sample's line
# #toggle_key=F9 sets nothing) and set to F9 (a key never pressed), collected
# only inside the passes (RunPass, with the natives it calls and the host's
# answers): the difference is what reading the key costs a pass. (The module's
# self cost above moves from run to run with where the module is loaded; what
# a toggle collects does not.)
sed 's/^#toggle_key=/toggle_key=/' config/Horses.dat >"$out/key.dat"
passes_only() {
  valgrind --tool=callgrind --toggle-collect='tamberlo::RunPass*' \
    --callgrind-out-file="$out/$1.out" build/linux/sim/tamberlo-sim --minutes 10 --seed 1 \
    --settings "$2" --json "$out/$1.json" >/dev/null 2>"$out/$1.log"
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$out/$1.log"
}
unset_key=$(passes_only unset config/Horses.dat)
set_key=$(passes_only set "$out/key.dat")
passes=$(sed -n 's/.*"passes": \([0-9]*\).*/\1/p' "$out/set.json")
printf "callgrind, the same run, inside the passes (%d passes)\n" "$passes"
awk -v u="$unset_key" -v s="$set_key" -v p="$passes" 'BEGIN {
  printf "  toggle_key unset           %15.0f  (%.1f per pass)\n", u, u / p
  printf "  toggle_key=F9              %15.0f  (%.1f per pass, %.1f more)\n", s, s / p, (s - u) / p
}'
