# Sourced by the test scripts. in_ci: whether this is a CI run, in which a test that cannot run
# fails instead of being skipped; CI is the CI variable set to anything but "", "0" or "false"
# (.ci/run and tools/test.sh set it to true). cmake/TalewispTests.cmake reads it the same way.
in_ci() {
  case "${CI:-}" in
    "" | 0 | [Ff][Aa][Ll][Ss][Ee]) return 1 ;;
    *) return 0 ;;
  esac
}
