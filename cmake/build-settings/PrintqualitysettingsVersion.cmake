# The project's version, read both by the library's project and by the
# platform stand-ins' project of their own (platform/), whose default version
# it is.
set(PRINTQUALITYSETTINGS_PROJECT_VERSION 1.0.0)
