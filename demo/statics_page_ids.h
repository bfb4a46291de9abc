// Resource ids of the gallery's statics page.
#pragma once

#define IDB_GALLERY_MAP 7001
