#!/usr/bin/env bash
# Checks a release zip: exactly the entries a player's game folder takes (the
# two programs at the top, the rest in the Tamberlo folder), and a catalogue
# of horse models that marks every model of the sample settings.
#   windows/package/check-zip.sh ZIP
set -euo pipefail
zip=$1
root=$(cd "$(dirname "$0")/../.." && pwd)

expected='Tamberlo.asi
Tamberlo/CHANGELOG.txt
Tamberlo/HorseModels.txt
Tamberlo/Horses.dat
Tamberlo/README.txt
TamberloCheck.exe'
listing=$(unzip -Z1 "$zip" | LC_ALL=C sort)
if [ "$listing" != "$expected" ]; then
  echo "$zip: the entries differ from a game folder's:"
  diff <(printf '%s\n' "$expected") <(printf '%s\n' "$listing") | sed 's/^/  /'
  exit 1
fi

models=$(unzip -p "$zip" Tamberlo/HorseModels.txt | tr -d '\r')
sample=$(sed -n 's/^horse_models=//p' "$root/config/Horses.dat" | tr -d '\r' | tr ',' '\n')
[ -n "$sample" ] || { echo "config/Horses.dat names no horse model"; exit 1; }
for model in $sample; do
  # grep reads the whole text (no -q): with pipefail, a grep that quits at the
  # first match could fail printf on a closed pipe.
  if ! printf '%s\n' "$models" | grep -iE -- "^  \* $model( |\$)" >/dev/null; then
    echo "$zip: Tamberlo/HorseModels.txt does not mark $model, a model of the sample settings"
    exit 1
  fi
done
echo "$zip: $(printf '%s\n' "$listing" | wc -l) entries as a game folder takes them; $(printf '%s\n' "$models" | grep -cE '^  [* ] [a-z0-9_]+ ') lines of horse models"
