// What the gallery's pages share: where pictures go and how many could not be written.
#pragma once
#include <string>

struct GalleryState {
    std::wstring outdir = L".";
    int pictures_missing = 0;
};

GalleryState& gallery_state();
