# The project's version, read both by the library's project and by the
# platform stand-ins' project of their own (platform/), whose default version
# it is.
set(PRINTQUALITYSETTINGS_PROJECT_VERSION 1.0.0)
# The release's time, in seconds since 1970-01-01 UTC (here 2026-12-23
# 12:00:00 UTC): what the Windows ZIP's entries and its DLLs' and EXEs'
# headers are stamped with, and pqs(1)'s date, unless SOURCE_DATE_EPOCH
# says otherwise. A new release sets it with its version.
set(PRINTQUALITYSETTINGS_RELEASE_EPOCH 1798027200)
