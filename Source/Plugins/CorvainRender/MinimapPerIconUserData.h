#pragma once

#include "CoreMinimal.h"

// What the map's shaders get for one icon, trail or path highlight.
struct FMinimapPerIconUserData
{
	FLinearColor Color = FLinearColor(0.f, 0.f, 0.f, 0.f);
	uint32 Flags = 0;
	float SpriteScale = 0.f;
};
