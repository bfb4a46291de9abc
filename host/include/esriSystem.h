// Host system types: esriSystem::esriUnits.
#pragma once

namespace esriSystem {

// The host's unit codes. The underlying type is fixed so that any 32-bit code, known to
// the library or not, is a valid value.
enum esriUnits : int {
    esriUnknownUnits = 0,
    esriInches = 1,
    esriPoints = 2,
    esriFeet = 3,
    esriYards = 4,
    esriMiles = 5,
    esriNauticalMiles = 6,
    esriMillimeters = 7,
    esriCentimeters = 8,
    esriMeters = 9,
    esriKilometers = 10,
    esriDecimalDegrees = 11,
    esriDecimeters = 12
};

} // namespace esriSystem
