#!/usr/bin/env bash
# Installs every Debian package korvane needs. Idempotent: quiet and quick when all is there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache clang libclang-rt-14-dev lld
  libwxgtk3.2-dev libwxgtk-webview3.2-dev
  mariadb-server libmariadb-dev
  libhpdf-dev libcairo2-dev libjpeg-dev libfreexl-dev libxml2-dev libsodium-dev
  libssl-dev libcurl4-openssl-dev mdbtools-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  xvfb xauth x11-utils imagemagick poppler-utils fonts-liberation fonts-dejavu-extra locales openssl
  wx3.2-i18n openbox wmctrl desktop-file-utils libxml2-utils libxtst-dev libgtk-3-dev xdg-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null | grep -q '^ii' || missing+=("$p")
done

need_locale=0
locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' || need_locale=1

[ ${#missing[@]} -eq 0 ] && [ $need_locale -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "deps.sh: root or sudo is needed to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi

export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  echo "deps.sh: installing ${missing[*]}"
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [ $need_locale -eq 1 ]; then
  echo "deps.sh: generating de_DE.UTF-8"
  if [ -f /etc/locale.gen ]; then
    $sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  fi
  $sudo locale-gen >/dev/null
fi
