# The Debian package, written by CPack from the install rules (make package).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaly)
set(CPACK_PACKAGE_VENDOR kestrum)
set(CPACK_PACKAGE_CONTACT "${TESSALY_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories as Debian wants them, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "simple 3D scenery objects for BVE train simulator routes")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Tessaly makes simple three-dimensional scenery objects for routes of the BVE\n"
    "train simulator (versions 2 to 4, and OpenBVE) without typing their geometry\n"
    "by hand: a sphere or hemisphere from the simulator's cylinder commands, a\n"
    "sphere from vertices, a box, a cylinder or frustum, and one segment of a\n"
    "tunnel that follows a curve. Each shape has a window of its own; a press of\n"
    "its Create button writes one CSV object file that the simulator loads, and\n"
    "a 3D preview shows it as the simulator reads it.\n"
    "\n"
    "The command line program tessaly-cli writes the same files for batch work,\n"
    "and its check command reads any CSV object file as the simulator's two\n"
    "parsers do and lists what each would complain about.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
