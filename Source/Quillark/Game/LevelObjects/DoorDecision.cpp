// The door's decision: its own reasons to stay shut, its condition components' answers, the
// decision for the characters in its trigger, and the minimap icon that shows it.
#include "Game/LevelObjects/Door.h"

#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Game/Components/InteractableCondition.h"
#include "Game/LevelGen/Radud/RadudLocatorSpawnInfoComponent.h"
#include "Game/LevelObjects/MultiPersonDoorController.h"
#include "Game/Player/BasePlayerCharacter.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "UI/Map/MinimapObject.h"

namespace
{
	// Merges one blocking reason into Out; callers carry on afterwards, so several reasons can add
	// up.
	void Block(FInteractionArgs& Out, const FText& Text)
	{
		FInteractionArgs Blocked;
		Blocked.Mode = EInteractionMode::Blocked;
		Blocked.ModeSecondary = EInteractionMode::None;
		Blocked.bPromptOverride = true;
		Blocked.Prompt = Text;
		Blocked.BlockedInfos = {Text};
		Out.Merge(Blocked, true);
	}
}

void ADoor::GatherBlockedArgs(FInteractionArgs& Out, bool bCheckPlayers) const
{
	// An open door has no reason to stay shut, so Out is left untouched.
	if (bIsOpen)
	{
		return;
	}
	// A door without a second room (ReferredRoomIndex below 0) does not wait for streaming; only
	// bForceLoadingMessage can then give this reason.
	if (bForceLoadingMessage || (IsValid(RadudSpawnInfo) && RadudSpawnInfo->ReferredRoomIndex >= 0 && !RadudSpawnInfo->AreConnectingRoomsLoadedAndReady()))
	{
		Block(Out, TextRoomLoading);
	}
	if (IsLockdown())
	{
		Block(Out, TextLockdown);
	}
	if (bCheckPlayers && bOnlyPlayersCanOpen && !OverlappedActors.ContainsByPredicate([](const AActor* Actor) { return Cast<ABasePlayerCharacter>(Actor) != nullptr; }))
	{
		Block(Out, TextLockdown);
	}
	if (b2PersonDoor)
	{
		const AMultiPersonDoorController* Mechanism = Cast<AMultiPersonDoorController>(TraversalMechanism2PersonIntance);
		// Three things lift this block: an opened mechanism, bLogicLocked, or a session that is
		// not multiplayer. A missing mechanism counts as not opened.
		if (!(Mechanism != nullptr && Mechanism->Opened) && !bLogicLocked && UCorvainMultiplayerStatics::IsMultiplayer(this))
		{
			Block(Out, Text2PersonDoor);
		}
	}
}

void ADoor::GatherConditionArgs(FInteractionArgs& Out, const AController* Controller) const
{
	for (UActorComponent* Component : GetComponents())
	{
		// The class is asked, rather than the component cast, because a Blueprint can implement
		// the interface too; Execute_ reaches both kinds.
		if (IsValid(Component) && Component->GetClass()->ImplementsInterface(UInteractableCondition::StaticClass()))
		{
			Out.Merge(IInteractableCondition::Execute_GetInteractArgs(Component, const_cast<ADoor*>(this), Controller), true);
		}
	}
}

void ADoor::GetOverlapInteractArgs(FInteractionArgs& Out) const
{
	GatherBlockedArgs(Out, true);
	if (Out.Mode == EInteractionMode::Blocked)
	{
		return;
	}
	for (AActor* Entry : OverlappedActors)
	{
		const APawn* Pawn = Cast<APawn>(Entry);
		const AController* Controller = IsValid(Pawn) ? Pawn->GetController() : nullptr;
		FInteractionArgs Conditions;
		GatherConditionArgs(Conditions, Controller);
		if (IsValid(Controller))
		{
			// The first controller that is not blocked decides alone. If player one is blocked and
			// player two gets Action, Out becomes Action and the blocked answer merged earlier is
			// overwritten.
			if (Conditions.Mode != EInteractionMode::Blocked)
			{
				Out = Conditions;
				return;
			}
			GatherConditionArgs(Out, Controller);
		}
		else if (IsValid(Pawn) && !Pawn->IsLocallyControlled())
		{
			// A client has no controller for other players' pawns, so the answer obtained with a
			// null controller is taken as it is, even a blocked one.
			Out = Conditions;
			return;
		}
		else if (bLogicLocked)
		{
			GatherConditionArgs(Out, Controller);
		}
	}
}

void ADoor::UpdateMinimapIcon()
{
	if (!IsValid(MinimapObject))
	{
		return;
	}
	if (bIsOpen)
	{
		MinimapObject->SetSettingsAsset(bTraversed && OpenTraversedIconSettings != nullptr ? OpenTraversedIconSettings : OpenIconSettings);
		return;
	}
	FInteractionArgs Args;
	// The player test is left out; otherwise a door with an empty trigger would show as locked.
	GatherBlockedArgs(Args, false);
	GatherConditionArgs(Args, UCorvainGameplayStatics::GetLocalPlayerController(this, 0));
	const FString Loading = TextRoomLoading.ToString();
	// Loading is recognised by its text. Infos holding only the loading text keep the closed icon,
	// while loading plus lockdown shows the locked one; so does any other answer than None, Action
	// included.
	const bool bLoadingOnly = Args.Prompt.ToString() == Loading
		&& (Args.BlockedInfos.Num() <= 1 || !Args.BlockedInfos.ContainsByPredicate([&Loading](const FText& Info) { return Info.ToString() != Loading; }));
	if (IsLockdown() || (Args.Mode != EInteractionMode::None && !bLoadingOnly))
	{
		MinimapObject->SetSettingsAsset(LockedIconSettings);
		return;
	}
	MinimapObject->SetSettingsAsset(!bTraversed && ClosedNeverOpenedIconSettings != nullptr ? ClosedNeverOpenedIconSettings : ClosedIconSettings);
}
