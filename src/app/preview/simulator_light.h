#pragma once
// The light that the simulator gives a route that sets none of its own (no Route.AmbientLight,
// Route.DirectionalLight, Route.LightDirection or dynamic light), so that an object looks in the
// preview as it will in the game.
//
// Where the values come from, in the simulator's public source:
// - RouteManager2/Climate/Atmosphere.cs: AmbientLightColor and DiffuseLightColor are
//   Color24.LightGrey, which OpenBveApi/Graphics/Colors.Color24.cs defines as 178, 178, 178;
//   LibRender2/Lighting/Lighting.cs starts its OptionAmbientColor and OptionDiffuseColor alike.
//   (Releases before the shared renderer library used 160, 160, 160.)
// - The same two files: LightPosition 0.223606797749979, 0.86602540378444, -0.447213595499958,
//   the direction towards the light; it is the default of Route.LightDirection in the route
//   parser (Route.CsvRw), theta 60 and phi -26.565051177078 degrees.
// - assets/Shaders/default.vert combines them per vertex as
//   clamp(ambient * colour + diffuse * max(dot(normal, towardsLight), 0) * colour, 0, 1); the
//   specular light is black and the brightness factor of default.frag is 1 under this light.

#include <array>

namespace tessaly::app::simulator_light {

// Towards the light in the object's own axes: x right and z ahead as the driver sees them, y up.
// From above, a little to the right and from behind the driver.
inline constexpr std::array<float, 3> kTowardsLight{0.223606797749979f, 0.86602540378444f,
                                                    -0.447213595499958f};
// Each of red, green and blue.
inline constexpr float kAmbient = 178.0f / 255.0f;
inline constexpr float kDiffuse = 178.0f / 255.0f;

}  // namespace tessaly::app::simulator_light
