/*
 * Gives placed devices a common use gate, trigger and map icon set-up, and an offline prompt. The
 * functions keep no state: connection state is read from the social manager passed in on each
 * call.
 */
#include "Game/Social/SocialWorldDevice.h"

#include "Components/SphereComponent.h"
#include "Game/Components/InteractionArgs.h"
#include "Game/Social/CorvainSocialManager.h"
#include "GameFramework/Pawn.h"
#include "UI/HUDLabel.h"
#include "UI/Map/MinimapObject.h"

namespace SocialWorldDevice
{
	EUseGate GateUse(UCorvainSocialManager* Social, bool bConnectIfOffline)
	{
		if (Social == nullptr || Social->IsConnecting())
		{
			return EUseGate::Refused;
		}
		if (Social->IsConnectedAndInGame())
		{
			return EUseGate::Ready;
		}
		if (!bConnectIfOffline)
		{
			return EUseGate::Refused;
		}
		// The use itself is not kept: the player must use the device again once a later call finds
		// the connection Ready.
		Social->BeginConnecting(false, false);
		return EUseGate::Connecting;
	}

	void SetUpTrigger(USphereComponent* Sphere, float Radius)
	{
		Sphere->SetSphereRadius(Radius);
		Sphere->SetCollisionProfileName(TEXT("OverlapOnlyPawn"));
		Sphere->SetCanEverAffectNavigation(false);
		Sphere->SetGenerateOverlapEvents(true);
	}

	void SetUpMinimapObject(UMinimapObject* Object)
	{
		Object->ObjectType = EMinimapObjectType::SocialItem;
		Object->VisibilityUpdateMode = EMinimapIconVisibilitySetting::UnknownUntilPlayerNear;
		Object->bIconIsStatic = true;
	}

	// Null and actors that are not pawns give false, since the cast yields null and IsValid
	// rejects it.
	bool IsLocalPawn(const AActor* Actor)
	{
		const APawn* Pawn = Cast<APawn>(Actor);
		return IsValid(Pawn) && Pawn->IsLocallyControlled();
	}

	void RefreshLabel(UHUDLabel* Label)
	{
		if (Label != nullptr)
		{
			Label->UpdateWidget();
		}
	}

	bool BuildOfflinePrompt(const UCorvainSocialManager* Social, const FText& GoOnline, FInteractionArgs& Args)
	{
		// A missing social manager counts as offline here, whereas GateUse refuses it.
		if (Social != nullptr && (Social->IsConnectedAndInGame() || Social->IsConnecting()))
		{
			return false;
		}
		Args.bPromptOverride = true;
		Args.Prompt = GoOnline;
		Args.bPromptSecondaryOverride = true;
		Args.PromptSecondary = FText::GetEmpty();
		return true;
	}
}
