# Shared by the install and package tests (sourced).

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# expect_layout PREFIX APPDIR BINDIR: PREFIX holds the installed game as laid
# out for a read-only installation, the programs in PREFIX/BINDIR, with every
# data file of the program folder APPDIR and nothing the game writes at run
# time.
expect_layout() {
  local prefix=$1 appdir=$2 bindir=$3 f
  for f in $bindir/stakko $bindir/ScorePost; do
    [ -f "$prefix/$f" ] && [ -x "$prefix/$f" ] || fail "$f is missing or not executable"
  done
  f=$prefix/lib/brikavo/libunrar.so
  [ -f "$f" ] || fail "the archive library is not in lib/brikavo"
  [ ! -x "$f" ] || fail "the archive library is executable"
  for f in sound gamepad; do
    f=$prefix/lib/brikavo/libbrikavo_$f.so
    [ -f "$f" ] || fail "the $(basename "$f") module is not in lib/brikavo"
    [ ! -x "$f" ] || fail "the $(basename "$f") module is executable"
  done
  # SDL comes with the gamepad module only: a game without gamepads maps
  # none of it.
  ! readelf -d "$prefix/$bindir/stakko" | grep NEEDED | grep -qi sdl || fail "stakko links SDL itself"
  readelf -d "$prefix/lib/brikavo/libbrikavo_gamepad.so" | grep NEEDED | grep -qi sdl \
    || fail "the gamepad module does not link SDL"
  local data=$prefix/share/brikavo
  for f in brikavo.html brikavo.de.html brikavo.fr.html brikavo.es.html brikavo-help.css Skins/standard.pel Skins/aurora.pel PICTURES/standard.lpc PICTURES/space.lpc; do
    [ -f "$data/$f" ] || fail "share/brikavo/$f is missing"
  done
  # Every data folder of the program folder, with all of its files; SAVE is
  # the players' own, site belongs to the maker's web server (brikavo-site),
  # which is not part of the installed game.
  local folder
  for folder in "$appdir"/*/; do
    folder=$(basename "$folder")
    [ "$folder" = SAVE ] || [ "$folder" = site ] && continue
    [ -d "$data/$folder" ] || fail "the program folder's $folder is not installed"
  done
  for folder in FIGURES SOUND BACK_GRD IMAGES; do
    (cd "$appdir" && find "$folder" -type f) | while read -r f; do
      cmp -s "$appdir/$f" "$data/$f" || fail "share/brikavo/$f is missing or differs from the program folder's"
    done
  done
  for f in brikavo.cfg records.tbl options.cfg keys.cfg fmess.txt fmess1.txt SAVE params.cfg nmb.cfg; do
    [ ! -e "$data/$f" ] || fail "share/brikavo/$f is a file of a player's working folder"
  done
  [ ! -e "$prefix/bin/brikavo-site" ] && [ ! -e "$prefix/games/brikavo-site" ] || fail "the web server is installed with the game"
  [ -z "$(find "$prefix" -perm /022 ! -type l)" ] || fail "installed files writable by group or others: $(find "$prefix" -perm /022 ! -type l)"
  [ -z "$(find "$prefix" ! -perm -004 ! -type l)" ] || fail "installed files not readable by all"
  for f in share/applications/example.korvantix.Brikavo.desktop share/metainfo/example.korvantix.Brikavo.metainfo.xml \
    share/man/man6/stakko.6.gz share/man/man6/ScorePost.6.gz share/man/de/man6/stakko.6.gz \
    share/man/fr/man6/ScorePost.6.gz share/man/es/man6/stakko.6.gz share/doc/brikavo/copyright share/doc/brikavo/changelog.gz \
    share/icons/hicolor/scalable/apps/brikavo.svg share/icons/hicolor/48x48/apps/brikavo.png; do
    [ -f "$prefix/$f" ] || fail "$f is missing"
  done
}
