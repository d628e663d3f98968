// The player controller's pawns: possession requests, the first-person pawn and the latent
// nodes that wait for a switch.

#include "Game/Player/CorvainPlayerController.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerControllerLatentAction.h"

void ACorvainPlayerController::RequestPossession(APawn* InPawn)
{
	if (!IsValid(InPawn))
	{
		return;
	}
	if (HasAuthority())
	{
		Possess(InPawn);
		return;
	}
	ServerRequestPossession(InPawn);
}

void ACorvainPlayerController::ServerRequestPossession_Implementation(APawn* NewPawn)
{
	// A client may have only the pawns the game gives it: its player character and its
	// first-person pawn, while no other player controls them.
	const bool bOwn = IsValid(NewPawn) && (NewPawn == GetThirdPersonPawn() || NewPawn == FirstPersonPawn);
	const APlayerController* Holder = bOwn ? Cast<APlayerController>(NewPawn->GetController()) : nullptr;
	if (!bOwn || (Holder != nullptr && Holder != this))
	{
		LogRefusedCall(ERefusedCall::Possession, TEXT("ServerRequestPossession"), FString::Printf(TEXT("%s is not a pawn of this player"), *GetNameSafe(NewPawn)));
		return;
	}
	Possess(NewPawn);
}

void ACorvainPlayerController::PossessFirstPersonPawn()
{
	if (!HasAuthority())
	{
		ServerPossessFirstPersonPawn();
		return;
	}
	if (!IsValid(FirstPersonPawn) || GetPawn() == FirstPersonPawn)
	{
		return;
	}
	if (APlayerCharacter* Current = GetPawn<APlayerCharacter>())
	{
		ThirdPersonPawn = Current;
	}
	Possess(FirstPersonPawn);
	OnFirstPersonCharacterChanged.Broadcast();
}

void ACorvainPlayerController::ServerPossessFirstPersonPawn_Implementation()
{
	if (!IsValid(FirstPersonPawn) || GetPawn() == FirstPersonPawn)
	{
		LogRefusedCall(ERefusedCall::FirstPersonPawn, TEXT("ServerPossessFirstPersonPawn"), TEXT("no first-person pawn to possess"));
		return;
	}
	PossessFirstPersonPawn();
}

void ACorvainPlayerController::PossessThirdPersonPawn()
{
	if (IsValid(ThirdPersonPawn) && GetPawn() != ThirdPersonPawn)
	{
		RequestPossession(ThirdPersonPawn);
	}
}

void ACorvainPlayerController::DestroyFirstPersonPawn()
{
	if (!HasAuthority())
	{
		ServerDestroyFirstPersonPawn();
		return;
	}
	if (!IsValid(FirstPersonPawn))
	{
		return;
	}
	if (GetPawn() == FirstPersonPawn)
	{
		PossessThirdPersonPawn();
	}
	FirstPersonPawn->Destroy();
	FirstPersonPawn = nullptr;
	OnFirstPersonCharacterChanged.Broadcast();
}

void ACorvainPlayerController::ServerDestroyFirstPersonPawn_Implementation()
{
	if (!IsValid(FirstPersonPawn))
	{
		LogRefusedCall(ERefusedCall::FirstPersonPawn, TEXT("ServerDestroyFirstPersonPawn"), TEXT("no first-person pawn to destroy"));
		return;
	}
	DestroyFirstPersonPawn();
}

void ACorvainPlayerController::SpawnFirstPersonPawn(TSubclassOf<AFirstPersonPlayerCharacter> PawnClass, FVector Location, FRotator Rotation, bool bVisible)
{
	if (!HasAuthority())
	{
		ServerSpawnFirstPersonPawn(PawnClass, Location, Rotation, bVisible);
		return;
	}
	UWorld* World = GetWorld();
	// The class arrives from a client too: only first-person characters are made.
	if (World == nullptr || PawnClass.Get() == nullptr || !PawnClass.Get()->IsChildOf(AFirstPersonPlayerCharacter::StaticClass()) || IsValid(FirstPersonPawn))
	{
		return;
	}
	if (Location.ContainsNaN() || Rotation.ContainsNaN())
	{
		return;
	}
	FActorSpawnParameters Params;
	Params.Owner = this;
	FirstPersonPawn = World->SpawnActor<AFirstPersonPlayerCharacter>(PawnClass.Get(), Location, Rotation, Params);
	if (FirstPersonPawn != nullptr)
	{
		FirstPersonPawn->SetActorHiddenInGame(!bVisible);
		OnFirstPersonCharacterChanged.Broadcast();
	}
}

void ACorvainPlayerController::ServerSpawnFirstPersonPawn_Implementation(TSubclassOf<AFirstPersonPlayerCharacter> PawnClass, FVector Location, FRotator Rotation, bool bVisible)
{
	const TCHAR* Why = PawnClass.Get() == nullptr || !PawnClass.Get()->IsChildOf(AFirstPersonPlayerCharacter::StaticClass()) ? TEXT("not a first-person character class")
		: Location.ContainsNaN() || Rotation.ContainsNaN() ? TEXT("a transform that is no number")
		: IsValid(FirstPersonPawn) ? TEXT("the player has a first-person pawn")
		: nullptr;
	if (Why != nullptr)
	{
		LogRefusedCall(ERefusedCall::FirstPersonPawn, TEXT("ServerSpawnFirstPersonPawn"), Why);
		return;
	}
	SpawnFirstPersonPawn(PawnClass, Location, Rotation, bVisible);
}

void ACorvainPlayerController::SpawnFirstPersonPawnByTag(TSubclassOf<AFirstPersonPlayerCharacter> PawnClass, FName SpawnLocationTag)
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		if (It->ActorHasTag(SpawnLocationTag))
		{
			SpawnFirstPersonPawn(PawnClass, It->GetActorLocation(), It->GetActorRotation(), true);
			return;
		}
	}
}

AFirstPersonPlayerCharacter* ACorvainPlayerController::SpawnAndPossessFirstPersonPawn()
{
	const APawn* Current = GetPawn();
	UClass* Class = FirstPersonCharacterClass.LoadSynchronous();
	if (HasAuthority() && Class != nullptr && Current != nullptr)
	{
		SpawnFirstPersonPawn(Class, Current->GetActorLocation(), Current->GetActorRotation(), true);
		PossessFirstPersonPawn();
	}
	return FirstPersonPawn;
}

bool ACorvainPlayerController::IsInFirstPerson() const
{
	return IsValid(FirstPersonPawn) && GetPawn() == FirstPersonPawn;
}

void ACorvainPlayerController::OnRep_FirstPersonPawn()
{
	OnFirstPersonCharacterChanged.Broadcast();
}

void ACorvainPlayerController::SwitchToFirstPerson(ACorvainPlayerController* PlayerController, FLatentActionInfo LatentInfo)
{
	if (FPlayerControllerLatentAction::Start(PlayerController, EPlayerControllerWait::FirstPersonPossessed, LatentInfo))
	{
		PlayerController->PossessFirstPersonPawn();
	}
}

void ACorvainPlayerController::SwitchToThirdPerson(ACorvainPlayerController* PlayerController, FLatentActionInfo LatentInfo)
{
	if (FPlayerControllerLatentAction::Start(PlayerController, EPlayerControllerWait::ThirdPersonPossessed, LatentInfo))
	{
		PlayerController->PossessThirdPersonPawn();
	}
}

void ACorvainPlayerController::WaitUntilFirstPersonPawnDestroyed(ACorvainPlayerController* PlayerController, FLatentActionInfo LatentInfo)
{
	FPlayerControllerLatentAction::Start(PlayerController, EPlayerControllerWait::FirstPersonPawnDestroyed, LatentInfo);
}

void ACorvainPlayerController::WaitUntilHasFirstPersonPawn(ACorvainPlayerController* PlayerController, FLatentActionInfo LatentInfo)
{
	FPlayerControllerLatentAction::Start(PlayerController, EPlayerControllerWait::HasFirstPersonPawn, LatentInfo);
}

void ACorvainPlayerController::WaitUntilPossessedPawnOfClass(ACorvainPlayerController* PlayerController, TSubclassOf<APawn> PawnClass, FLatentActionInfo LatentInfo)
{
	FPlayerControllerLatentAction::Start(PlayerController, EPlayerControllerWait::PossessedPawnOfClass, LatentInfo, PawnClass);
}
