// The player character's initial setup: once the machine of its player has the save game, the
// character follows it (flags, control settings, inventory, ability levels, suit) and tells the
// other machines, which dress their copy in the remote form of that suit and give it a capsule
// that keeps the partner's camera out of it. Also the save game's flag, modification and reset
// handlers.

#include "Game/Player/PlayerCharacter.h"

#include "Components/CapsuleComponent.h"
#include "CorvainSaveGame.h"
#include "GameplayAbility.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerConsoleVariables.h"
#include "ActorControllerComponent.h"

namespace PlayerInitialSetup
{
	const FName CameraBlockerName(TEXT("RemotePlayerCameraBlocker"));
	const FName CameraBlockerProfile(TEXT("GameplayCameraBlocker"));
	// The blocker sits inside the character's capsule, thinner by this much.
	constexpr float CameraBlockerInset = 20.f;

	ESuitType RemoteVariant(ESuitType Suit)
	{
		// Any suit but the two named here, the remote forms included, gives the default remote
		// suit.
		switch (Suit)
		{
		case ESuitType::DLC_Prototype:
			return ESuitType::DLC_Prototype_Remote;
		case ESuitType::DLC_Tactical:
			return ESuitType::DLC_Tactical_Remote;
		default:
			return ESuitType::Default_Remote;
		}
	}

	bool IsKnownSuit(ESuitType Suit)
	{
		// Takes DLC_Tactical_Remote as the highest value: a suit numbered above it would be
		// refused by ServerDoInitialSetup until this bound is moved.
		return static_cast<uint8>(Suit) <= static_cast<uint8>(ESuitType::DLC_Tactical_Remote);
	}

	// The partner's character wears its owner's choice as "Quillark.Player.RemotePlayerSuitType" says.
	void DressRemoteCharacter(APlayerCharacter& Player, ESuitType Selected)
	{
		switch (PlayerConsoleVariables::CVarRemotePlayerSuitType.GetValueOnGameThread())
		{
		case 3:
			Player.RequestSuit(Selected);
			break;
		case 2:
			Player.RequestSuit(RemoteVariant(Selected));
			break;
		case 1:
			Player.RequestSuit(ESuitType::Default_Remote);
			break;
		default:
			Player.SetMeshResourceEnabled(true);
			break;
		}
	}

	UCapsuleComponent* MakeCameraBlocker(APlayerCharacter& Player)
	{
		UCapsuleComponent* Blocker = NewObject<UCapsuleComponent>(&Player, CameraBlockerName, RF_Transient);
		USkeletalMeshComponent* Mesh = Player.GetMesh();
		const UCapsuleComponent* Capsule = Player.GetCapsuleComponent();
		if (Blocker == nullptr || Mesh == nullptr || Capsule == nullptr)
		{
			// Without a mesh or a capsule the blocker is returned unattached and unregistered, so
			// a non-null result alone does not mean that it blocks.
			return Blocker;
		}
		Blocker->AttachToComponent(Mesh, FAttachmentTransformRules(EAttachmentRule::KeepRelative, true));
		const float HalfHeight = Capsule->GetUnscaledCapsuleHalfHeight();
		// A capsule's origin is its centre, so raising it by half its height puts its lower end at
		// the mesh's origin.
		Blocker->SetRelativeLocation(FVector(0.f, 0.f, HalfHeight));
		Blocker->SetRelativeRotation(Blocker->GetRelativeRotation().GetNormalized());
		// A character capsule of radius 42 gives a blocker of radius 22 and the same height.
		Blocker->SetCapsuleSize(Capsule->GetUnscaledCapsuleRadius() - CameraBlockerInset, HalfHeight, false);
		Blocker->SetCollisionProfileName(CameraBlockerProfile, false);
		const bool bVisible = Player.ActorControllerComponent->IsVisible();
		Blocker->SetCollisionEnabled(bVisible ? ECollisionEnabled::QueryOnly : ECollisionEnabled::NoCollision);
		// Registered last, so that size, profile and collision are already set when its physics
		// state is created.
		Blocker->RegisterComponent();
		return Blocker;
	}
}

void APlayerCharacter::RequestInitialSetup()
{
	// Begin play asks at its end, while the actor is still beginning play.
	if (bInitialSetupDone || !bHasBeenLocallyControlled || !(HasActorBegunPlay() || IsActorBeginningPlay()))
	{
		return;
	}
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	if (!IsValid(SaveGame))
	{
		// The done flag stays false, so a later request tries again once the save game is there.
		return;
	}
	// Filled in before DoInitialSetup, which reads the suit from here. The same struct is what the
	// other machines receive.
	InitialSetupData.bInitialSetupReady = true;
	InitialSetupData.SelectedSuitType = SaveGame->PlayerSuitType;
	bInitialSetupDone = DoInitialSetup();
	if (HasAuthority())
	{
		// On the host the data reaches the other machine by replication and
		// OnRep_InitialSetupData; a client cannot replicate upwards, so it sends the data by
		// server call instead.
		ForceNetUpdate();
	}
	else
	{
		ServerDoInitialSetup(InitialSetupData);
	}
}

// Runs once per machine for each character and reads that machine's own save game, also for the
// partner's copy. It returns false only without a save game, which leaves the setup open for
// another try.
bool APlayerCharacter::DoInitialSetup()
{
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	if (!IsValid(SaveGame))
	{
		return false;
	}
	// The unique form keeps a handler from being bound twice. Both characters follow the flags,
	// but only this machine's own player follows modifications and resets.
	SaveGame->OnFlagChanged.AddUniqueDynamic(this, &APlayerCharacter::SaveGameFlagChanged);
	// Called once by hand, since the event bound above reports later changes only.
	BlueprintSaveGameFlagChanged(SaveGame);
	if (bHasBeenLocallyControlled)
	{
		SaveGame->OnSaveGameModified.AddUniqueDynamic(this, &APlayerCharacter::SaveGameModified);
		SaveGame->OnSaveGameReset.AddUniqueDynamic(this, &APlayerCharacter::SaveGameReset);
		if (IsValid(Inventory))
		{
			Inventory->SyncFromSaveGame(CachedController, false);
		}
		// Ability levels follow the inventory sync, and the control settings are then applied once
		// by hand instead of waiting for the first modification.
		ApplySavedAbilityLevels(SaveGame);
		SaveGameModified(SaveGame);
		if (IsValid(CachedController))
		{
			CachedController->StartSwitchSuit(InitialSetupData.SelectedSuitType);
		}
	}
	else
	{
		SetUpPartnerCopy(*SaveGame);
	}
	BlueprintInitialSetupDone();
	return true;
}

void APlayerCharacter::SetUpPartnerCopy(UCorvainSaveGame& SaveGame)
{
	if (HasAuthority())
	{
		ApplySavedAbilityLevels(&SaveGame);
		SaveGameModified(&SaveGame);
	}
	else if (SaveGame.IsStateBorrowed())
	{
		// A client borrowing the host's state shows the partner's levels to its content only.
		for (const FInventoryGameplayAbility& Entry : SaveGame.InventoryData.GameplayAbilities)
		{
			// The lookup by name finds loaded classes only. An ability whose class is not loaded,
			// or a name that belongs to some other kind of class, is skipped.
			UClass* Class = FindFirstObject<UClass>(*Entry.AbilityName.ToString());
			if (Class != nullptr && Class->IsChildOf(UGameplayAbility::StaticClass()))
			{
				BlueprintAbilityLevelChanged(Class, Entry.AbilityLevel);
			}
		}
	}
	PlayerInitialSetup::DressRemoteCharacter(*this, InitialSetupData.SelectedSuitType);
	RemotePlayerCameraBlocker = PlayerInitialSetup::MakeCameraBlocker(*this);
}

void APlayerCharacter::ServerDoInitialSetup_Implementation(FPlayerInitialSetupData SetupData)
{
	// The suit type comes from a client, so it is checked before it is stored; once stored it
	// would be replicated onwards and used to dress the copy.
	if (!PlayerInitialSetup::IsKnownSuit(SetupData.SelectedSuitType))
	{
		CallRefusals.Log(*this, EPlayerCallRefusal::InitialSetup, TEXT("an initial setup"), TEXT("no suit has that type"));
		return;
	}
	InitialSetupData = SetupData;
	if (InitialSetupData.bInitialSetupReady && !bInitialSetupDone)
	{
		// The data is stored on each call, but the setup runs only until it has succeeded once.
		bInitialSetupDone = DoInitialSetup();
	}
}

bool APlayerCharacter::ServerDoInitialSetup_Validate(FPlayerInitialSetupData SetupData)
{
	// Returning false here would disconnect the client; a bad suit type is refused and logged in
	// the implementation instead, and the connection stays.
	return true;
}

void APlayerCharacter::OnRep_InitialSetupData()
{
	if (InitialSetupData.bInitialSetupReady && !bInitialSetupDone)
	{
		bInitialSetupDone = DoInitialSetup();
	}
}

void APlayerCharacter::ApplySavedAbilityLevels(UCorvainSaveGame* SaveGame)
{
	if (!IsValid(SaveGame) || !IsValid(AbilitySystemComponent))
	{
		return;
	}
	for (const FInventoryGameplayAbility& Entry : SaveGame->InventoryData.GameplayAbilities)
	{
		UClass* Class = FindFirstObject<UClass>(*Entry.AbilityName.ToString());
		if (Class != nullptr && Class->IsChildOf(UGameplayAbility::StaticClass()))
		{
			AbilitySystemComponent->SetAbilityLevel(Class, Entry.AbilityLevel, true);
		}
	}
}

// ---- Save-game handlers

void APlayerCharacter::SaveGameFlagChanged(UCorvainSaveGame* SaveGame, FName Flag)
{
	// The name of the flag is not passed on, so content has to reread the flags it cares about.
	BlueprintSaveGameFlagChanged(SaveGame);
}

void APlayerCharacter::SaveGameReset(UCorvainSaveGame* SaveGame)
{
	if (IsValid(AbilitySystemComponent))
	{
		// The order matters: clearing after the grant would remove the default abilities again,
		// and the inventory is synced from the reset save only once they are back.
		AbilitySystemComponent->ClearAllAbilities();
		UCorvainAbilitySystemComponent::GrantCorvainAbilities(AbilitySystemComponent, AbilitySystemComponent->DefaultAbilitySet);
	}
	if (IsValid(Inventory))
	{
		Inventory->SyncFromSaveGame(GetController(), true);
	}
	SaveGameModified(SaveGame);
}
