#!/usr/bin/env bash
# Installs the Debian packages of tools/debian-packages.txt that are missing.
set -euo pipefail
cd "$(dirname "$0")"

wanted=$(grep -v -e '^#' -e '^[[:space:]]*$' debian-packages.txt)
# One query for all of them: run.sh calls this on every start, and a query
# per package cost seconds there. A package dpkg does not know prints no line.
declare -A installed=()
while read -r package status; do
    if [[ $status == "install ok installed" ]]; then
        installed[$package]=1
    fi
done < <(dpkg-query -W -f='${Package} ${Status}\n' $wanted 2>/dev/null || true)
missing=()
for package in $wanted; do
    [[ -v installed[$package] ]] || missing+=("$package")
done
# The icon package of the asset set-up comes from npm. A machine may carry a
# node build that includes npm and conflicts with Debian's npm package, so
# Debian's are installed only where no npm command exists.
if ! command -v npm >/dev/null; then
    missing+=(nodejs npm)
fi

if ((${#missing[@]} == 0)); then
    exit 0
fi

sudo=""
if [[ $(id -u) -ne 0 ]]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
