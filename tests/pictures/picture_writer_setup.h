#pragma once

class ThpixPacker;

// Loads a writer with a value for every setting a picture carries: blocks
// of a 256 x 192 capture with a visible-light block, factory parameters
// and tables, user parameters, four shapes, mixing, isotherm, instrument and
// both camera descriptions.
void load_every_setting(ThpixPacker& packer);
