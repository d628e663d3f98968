/*
 * Sets up a player's state, counts play time into the save game, and carries clarity and lobby
 * readiness from the owning client to the server. BeginPlay ties the state to the core ticker, the
 * social manager and the master overseer; Destroyed takes the ticker off again. Clarity leaves
 * through SendSavedClarity or HandleClarityChanged, both acting only where the owner is a local
 * controller, and the server checks it before changing the replicated field. Readiness goes from
 * OnReadyToPlay to the server, which then tells the game state.
 */
#include "Game/Player/CorvainPlayerState.h"

#include "Game/Cinematics/CinematicPlayerStateComponent.h"

#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Player/PlayerControllerLog.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Net/UnrealNetwork.h"

DEFINE_LOG_CATEGORY(LogCorvainPlayerState);

namespace
{
	const FName PersistentTag(TEXT("Persistent"));
}

ACorvainPlayerState::ACorvainPlayerState()
{
	CinematicPlayerStateComponent = CreateDefaultSubobject<UCinematicPlayerStateComponent>(TEXT("CinematicPlayerState"));
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = true;
	Tags.Add(PersistentTag);
}

ACorvainPlayerState* ACorvainPlayerState::Get(const UObject* WorldContextObject, int32 LocalPlayerIndex)
{
	APlayerController* Controller = UGameplayStatics::GetPlayerController(WorldContextObject, LocalPlayerIndex);
	ACorvainPlayerState* PlayerState = IsValid(Controller) ? Controller->GetPlayerState<ACorvainPlayerState>() : nullptr;
	return IsValid(PlayerState) ? PlayerState : nullptr;
}

void ACorvainPlayerState::ResetStatsForAllPlayers(const UObject* WorldContextObject)
{
	UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return;
	}
	// On a client the world holds only that machine's own player controllers, so only a call on
	// the host reaches the states of all players.
	for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
	{
		APlayerController* Controller = It->Get();
		if (ACorvainPlayerState* PlayerState = Controller != nullptr ? Controller->GetPlayerState<ACorvainPlayerState>() : nullptr)
		{
			PlayerState->ResetStats();
		}
	}
}

void ACorvainPlayerState::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ACorvainPlayerState, bIsPauseMenuOpen);
	DOREPLIFETIME(ACorvainPlayerState, bReadyToPlay);
	DOREPLIFETIME(ACorvainPlayerState, LoadedRooms);
	DOREPLIFETIME(ACorvainPlayerState, Clarity);
}

void ACorvainPlayerState::BeginPlay()
{
	Super::BeginPlay();
	// The handle check keeps a repeated BeginPlay from adding a second ticker, which would count
	// each second twice.
	if (!SavegameTickerHandle.IsValid())
	{
		TWeakObjectPtr<ACorvainPlayerState> WeakThis(this);
		// The core ticker does not belong to the world and can outlast this object, so the lambda
		// holds a weak pointer and touches nothing once the state is gone.
		SavegameTickerHandle = FTSTicker::GetCoreTicker().AddTicker(TEXT("SavegameTickerLambda"), PlayTimeTickInterval, [WeakThis](float DeltaSeconds) {
			ACorvainPlayerState* PlayerState = WeakThis.Get();
			return PlayerState == nullptr || PlayerState->TickPlayTime(DeltaSeconds);
		});
	}
	if (UCorvainSocialManager* Social = UCorvainSocialManager::Get(this))
	{
		Social->OnClarityChanged.AddUniqueDynamic(this, &ACorvainPlayerState::HandleClarityChanged);
		// The delegate reports later changes only, so the value already in the record is sent
		// here.
		SendSavedClarity();
	}
	if (UMasterOverseer* Overseer = UMasterOverseer::Get(this); IsValid(Overseer))
	{
		Overseer->OnRoomGameReady.AddUniqueDynamic(this, &ACorvainPlayerState::OnRoomGameReady);
		Overseer->OnRoomGameUnready.AddUniqueDynamic(this, &ACorvainPlayerState::OnRoomGameUnReady);
	}
}

void ACorvainPlayerState::Destroyed()
{
	if (SavegameTickerHandle.IsValid())
	{
		FTSTicker::RemoveTicker(SavegameTickerHandle);
		SavegameTickerHandle.Reset();
	}
	Super::Destroyed();
}

// False without a pawn, so play time, room refreshes and lifetime records stand still until the
// player has one again.
bool ACorvainPlayerState::IsOwnPawnLocallyControlled() const
{
	const APawn* Pawn = GetPawn();
	return IsValid(Pawn) && Pawn->IsLocallyControlled();
}

bool ACorvainPlayerState::TickPlayTime(float DeltaSeconds)
{
	(void)DeltaSeconds;
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	if (SaveGame == nullptr || !IsOwnPawnLocallyControlled() || UGameplayStatics::IsGamePaused(this))
	{
		// Returning true keeps the ticker, so counting resumes by itself after a pause or once a
		// local pawn exists.
		return true;
	}
	// Whole seconds, saturating: a float sum would stop growing past 2^24 s and a sum past the
	// range would store the most negative time. A negative time read from an old save restarts.
	constexpr int32 Step = static_cast<int32>(PlayTimeTickInterval);
	int32& PlayTime = SaveGame->Stats.PlayTimeSeconds;
	PlayTime = FMath::Max(PlayTime, 0);
	// The limit is lowered instead of the time raised, so the test itself cannot overflow: with a
	// step of 1, 2147483646 becomes 2147483647 and then stays there.
	PlayTime = PlayTime > MAX_int32 - Step ? MAX_int32 : PlayTime + Step;
	SaveGame->MarkAsDirty(ESavePriority::Low);
	return true;
}

void ACorvainPlayerState::ClientInitialize(AController* C)
{
	Super::ClientInitialize(C);
	// On a client the owner may not have arrived when BeginPlay ran, and then nothing was sent. A
	// second send of the same value changes nothing on the server.
	SendSavedClarity();
}

void ACorvainPlayerState::SendSavedClarity()
{
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	const AController* Owner = Cast<AController>(GetOwner());
	// Every machine has a state for each player. Without the owner test the host would file its
	// own saved clarity under its partner's state.
	if (Social != nullptr && IsValid(Owner) && Owner->IsLocalController())
	{
		Server_SetClarity(Social->GetClarity());
	}
}

void ACorvainPlayerState::HandleClarityChanged(float Delta, float Total)
{
	(void)Delta;
	const AController* Owner = Cast<AController>(GetOwner());
	if (IsValid(Owner) && Owner->IsLocalController())
	{
		Server_SetClarity(Total);
	}
}

void ACorvainPlayerState::Server_SetClarity_Implementation(float NewClarity)
{
	// The social manager keeps clarity within its range (the lower limit wins when they cross);
	// a value outside it, infinite or no number is no clarity a client has.
	const float Lowest = FMath::Max(0.f, SocialTweakables::MinClarity.Get());
	const float Highest = FMath::Max(SocialTweakables::MinClarity.Get(), SocialTweakables::MaxClarity.Get());
	// Written as a negated range test because a NaN fails every comparison and so is refused;
	// testing for below or above would let it through. With a minimum of 5 and a maximum of 3 both
	// bounds are 5, and only 5 passes.
	if (!(NewClarity >= Lowest && NewClarity <= Highest))
	{
		UE_LOG_RATE_LIMITED(RefusedClarityWarning, UGameplayStatics::GetRealTimeSeconds(this), LogCorvainPlayerState, TEXT("%s: refused Server_SetClarity: %f is outside %g to %g or no number"),
			*GetName(), NewClarity, Lowest, Highest);
		return;
	}
	if (NewClarity != Clarity)
	{
		Clarity = NewClarity;
		ForceNetUpdate();
	}
}

void ACorvainPlayerState::OnReadyToPlay()
{
	ServerSetReadyToPlay();
}

void ACorvainPlayerState::ServerSetReadyToPlay_Implementation()
{
	// Set before the game state is told, so that whatever it reads from this state already shows
	// the player as ready. ServerOnCharacterDeath clears it again.
	bReadyToPlay = true;
	if (ACorvainGameState* GameState = ACorvainGameState::Get(this))
	{
		GameState->OnPlayerReadyAtLobby();
	}
	ForceNetUpdate();
}
