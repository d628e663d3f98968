#pragma once

#include "CoreMinimal.h"

class AActor;
class UCorvainSocialManager;
class UHUDLabel;
class UMinimapObject;
class USphereComponent;
struct FInteractionArgs;

// What the placed shared devices (capsules, pedestals, reward pedestals) set up alike.
namespace SocialWorldDevice
{
	enum class EUseGate : uint8
	{
		Refused,
		// Offline: the use started connecting and goes no further; the device shows it.
		Connecting,
		Ready,
	};
	// Whether a use reaches the services: never while connecting; offline, only a use that may
	// connect, and then it only starts connecting.
	QUILLARK_API EUseGate GateUse(UCorvainSocialManager* Social, bool bConnectIfOffline);

	// An interaction or refresh sphere: pawns overlap it, navigation ignores it.
	QUILLARK_API void SetUpTrigger(USphereComponent* Sphere, float Radius);
	// The device's static icon, unknown until a player comes near.
	QUILLARK_API void SetUpMinimapObject(UMinimapObject* Object);
	// Only the machine's own pawn keeps the states refreshing.
	QUILLARK_API bool IsLocalPawn(const AActor* Actor);
	QUILLARK_API void RefreshLabel(UHUDLabel* Label);
	// Offline here means neither connected nor connecting, so that "Connecting ..." shows: the
	// prompt asks to go online and the secondary one is hidden. False, leaving Args, otherwise.
	QUILLARK_API bool BuildOfflinePrompt(const UCorvainSocialManager* Social, const FText& GoOnline, FInteractionArgs& Args);
}
