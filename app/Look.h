#pragma once
// The start screen's colours and sizes, in one place so that screens and their checks agree.
// Sizes are interface units at the reference resolution (1920 x 1080).
#include "platform/core/Color.h"
#include "platform/math/Vector2.h"

namespace App::Look {

inline constexpr Engine::Vector2 kReferenceResolution{1920.0f, 1080.0f};

// Sky: a soft blue that pales towards the horizon.
inline constexpr Engine::Color kSkyTop{0.42f, 0.62f, 0.86f, 1.0f};
inline constexpr Engine::Color kSkyHorizon{0.84f, 0.90f, 0.96f, 1.0f};
inline constexpr Engine::Color kSkyGround{0.62f, 0.62f, 0.60f, 1.0f};
// Light, in linear amounts: the sun, the sky's ambient on faces turned up and the paving's bounce
// on faces turned down; the exposure brings a sunlit light face near the tone map's shoulder.
inline constexpr Engine::Color kAmbientSky{0.34f, 0.40f, 0.50f, 1.0f};
inline constexpr Engine::Color kAmbientGround{0.20f, 0.19f, 0.17f, 1.0f};
inline constexpr Engine::Color kSunColor{1.0f, 0.95f, 0.86f, 1.0f};
inline constexpr float kSunIntensity = 2.4f;
inline constexpr float kExposure = 0.72f;

// Products are framed with this share of the picture's half-width and half-height left free
// round them (the interface bars cover the top and bottom of the view).
inline constexpr float kFramingMargin = 0.3f;

// Ground: light paving, on which shadows read well.
inline constexpr Engine::Color kGround{0.66f, 0.64f, 0.60f, 1.0f};
// RAL 7016 (anthracite grey) in sRGB.
inline constexpr Engine::Color kRal7016{0.219f, 0.243f, 0.259f, 1.0f};

// Interface: an opaque light bar with dark blue buttons and white captions.
inline constexpr Engine::Color kBar{0.96f, 0.96f, 0.95f, 1.0f};
inline constexpr Engine::Color kBarEdge{0.80f, 0.81f, 0.82f, 1.0f};
inline constexpr Engine::Color kButton{0.07f, 0.30f, 0.47f, 1.0f};
// Buttons that step back or cancel: a quieter slate.
inline constexpr Engine::Color kSecondaryButton{0.32f, 0.38f, 0.44f, 1.0f};
// Cards and list entries on the light panels.
// Destructive actions ("Supprimer").
inline constexpr Engine::Color kDanger{0.66f, 0.18f, 0.13f, 1.0f};
inline constexpr Engine::Color kCard{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color kCardSelected{0.80f, 0.89f, 0.96f, 1.0f};
inline constexpr Engine::Color kPanel{0.96f, 0.96f, 0.95f, 0.94f};
inline constexpr Engine::Color kMuted{0.30f, 0.35f, 0.40f, 1.0f};
inline constexpr Engine::Color kButtonText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color kTitle{0.08f, 0.13f, 0.19f, 1.0f};
// Notices (something the user must know, such as a catalogue that did not open): white text on a
// brick red band above the bottom bar.
inline constexpr Engine::Color kNotice{0.66f, 0.18f, 0.13f, 1.0f};
inline constexpr Engine::Color kNoticeText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr float kNoticeHeight = 72.0f;
inline constexpr float kNoticeFontSize = 30.0f;

inline constexpr float kBarHeight = 128.0f;
inline constexpr float kButtonHeight = 88.0f;
// A fingertip: no control is smaller; no caption is set smaller than this.
inline constexpr float kLeastTouchTarget = 48.0f;
inline constexpr float kLeastFontSize = 24.0f;
inline constexpr float kButtonWidth = 320.0f;
inline constexpr float kButtonSpacing = 40.0f;
inline constexpr float kButtonFontSize = 36.0f;
inline constexpr float kTitleFontSize = 64.0f;

}  // namespace App::Look
