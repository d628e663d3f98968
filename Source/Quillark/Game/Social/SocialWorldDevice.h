#pragma once

#include "CoreMinimal.h"

class AActor;
class UHUDLabel;
class UMinimapObject;
class USphereComponent;

// What the placed shared devices (capsules, pedestals, reward pedestals) set up alike.
namespace SocialWorldDevice
{
	// An interaction or refresh sphere: pawns overlap it, navigation ignores it.
	QUILLARK_API void SetUpTrigger(USphereComponent* Sphere, float Radius);
	// The device's static icon, unknown until a player comes near.
	QUILLARK_API void SetUpMinimapObject(UMinimapObject* Object);
	// Only the machine's own pawn keeps the states refreshing.
	QUILLARK_API bool IsLocalPawn(const AActor* Actor);
	QUILLARK_API void RefreshLabel(UHUDLabel* Label);
}
