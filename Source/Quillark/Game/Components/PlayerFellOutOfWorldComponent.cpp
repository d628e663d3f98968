/*
 * Takes a player who fell out of the world through a timed sequence: fall damage, a black screen,
 * the return to a stored safe location, then release. FellOutOfWorld decides whether a fall
 * starts, the multicast starts it on each machine, and TickComponent advances its phases there. An
 * event id ties the damage to the fall: HandleDeath claims only the death that carries this id and
 * defers it through bFallWasFatal. TeleportStep later acts on that flag, choosing between carrying
 * on, downing the player and a full death. FinishFall gives back what the fall took; while a fall
 * is being handled, a new one is refused.
 */
#include "Game/Components/PlayerFellOutOfWorldComponent.h"

#include "AkComponent.h"
#include "AkGameplayStatics.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTransitionManager.h"
#include "Game/Components/DeathSystemComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerMpDowningComponent.h"
#include "Game/Components/SafeLocationComponent.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeKillZ.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerState.h"
#include "Kismet/GameplayStatics.h"
#include "TimeDilationManagerComponent.h"
#include "GameFramework/WorldSettings.h"
#include "ZRNGameBlueprintLibrary.h"
#include "ZRNScreenBlueprintLibrary.h"

DEFINE_LOG_CATEGORY_STATIC(LogFellOutOfWorld, Log, All);

namespace
{
	const TCHAR* StateName(EFellOutOfWorldState State)
	{
		switch (State)
		{
		case EFellOutOfWorldState::Preprocess:
			return TEXT("Preprocess");
		case EFellOutOfWorldState::Process:
			return TEXT("Process");
		case EFellOutOfWorldState::Postprocess:
			return TEXT("Postprocess");
		case EFellOutOfWorldState::Completed:
			return TEXT("Completed");
		default:
			return TEXT("None");
		}
	}

	// Position in the game state's player list, used for logging. It is -1 without a world or game
	// state, and also when the player state is not in the list.
	int32 PlayerIndexOf(const APlayerCharacter& Player)
	{
		const UWorld* World = Player.GetWorld();
		const AGameStateBase* GameState = World != nullptr ? World->GetGameState() : nullptr;
		return GameState != nullptr ? GameState->PlayerArray.IndexOfByKey(Player.GetPlayerState()) : -1;
	}

	// The fall's slow motion on the falling player's own screen.
	FTransientTimeDilation FallTimeDilation()
	{
		FTransientTimeDilation Dilation;
		Dilation.Track = FTransientTimeDilation::WorldTrackName;
		Dilation.Dilation = 0.3f;
		Dilation.BlendInTime = 0.33f;
		Dilation.HoldTime = -1.f;
		Dilation.BlendOutTime = 0.1f;
		return Dilation;
	}
}

UPlayerFellOutOfWorldComponent::UPlayerFellOutOfWorldComponent() : UPlayerFellOutOfWorldComponent(FObjectInitializer::Get())
{
}

UPlayerFellOutOfWorldComponent::UPlayerFellOutOfWorldComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

void UPlayerFellOutOfWorldComponent::BeginPlay()
{
	Super::BeginPlay();
	// Its activation switched the tick on; only a fall needs it.
	SetComponentTickEnabled(IsHandlingFall());
	if (APlayerCharacter* Player = GetPlayerCharacter())
	{
		// AddUniqueDynamic keeps a repeated BeginPlay from binding twice, which would call the
		// handler twice for one fall.
		Player->OnFellOutOfWorld.AddUniqueDynamic(this, &UPlayerFellOutOfWorldComponent::FellOutOfWorld);
		HealthComponent = Player->GetHealthComponent();
		DeathSystemComponent = UDeathSystemComponent::Get(Player);
	}
}

void UPlayerFellOutOfWorldComponent::FellOutOfWorld(const UDamageType* DamageType)
{
	APlayerCharacter* Player = GetPlayerCharacter();
	// HealthComponent is null until BeginPlay has found it, so a fall before that is ignored, like
	// one of a dead player or one during a running fall.
	if (Player == nullptr || IsHandlingFall() || HealthComponent == nullptr || !HealthComponent->IsAlive())
	{
		return;
	}
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	// Without a biome manager, or in SingleRoomPIE, this is false and falls count at once;
	// otherwise they count only while the biome state is Running.
	const bool bBooting = Biomes != nullptr && Biomes->GetBootMode() != EBootMode::SingleRoomPIE && Biomes->GetCurrentBiomeState() != EBiomeState::Running;
	// Between biomes the levels under a player come and go: a player left where they went is
	// moved by the teleport, not killed by the fall.
	const UBiomeTransitionManager* Transitions = GameState != nullptr ? GameState->GetBiomeTransitionManager() : nullptr;
	const bool bBetweenBiomes = (Transitions != nullptr && Transitions->IsTransitionLocked()) || Player->IsHeldForClientArrival();
	if ((IsValid(DeathSystemComponent) && DeathSystemComponent->IsActorBusy(Player)) || Cast<APlayerController>(Player->GetController()) == nullptr
		|| (GameState != nullptr && GameState->GetCurrentGameState() == EGameState::Restarting) || bBooting || bBetweenBiomes)
	{
		return;
	}
	// Built only for its EventId, which the multicast hands to every machine as the common name of
	// this fall.
	const FCorvainDamageEvent Fall;
	MulticastPreprocessFellOutOfWorld(Fall.EventId);
}

void UPlayerFellOutOfWorldComponent::MulticastPreprocessFellOutOfWorld_Implementation(int32 DamageEventId)
{
	APlayerCharacter* Player = GetPlayerCharacter();
	// A start that arrives while a fall is already running here is dropped, so it cannot reset the
	// phase clock or push the effect a second time.
	if (Player == nullptr || !IsActive() || IsHandlingFall())
	{
		return;
	}
	PhaseTime = 0.f;
	SetComponentTickEnabled(true);
	// The state must change before the damage is dealt: HandleDeath claims a death only while a
	// fall is being handled.
	SetFallState(EFellOutOfWorldState::Preprocess);
	Player->SafeLocationComponent->Deactivate();
	// Recorded before the damage and the teleport, since MakeFallDamage reports this location and
	// ReturnToSafeLocation turns the player towards it.
	FallLocation = Player->GetActorLocation();
	FallRotation = Player->GetActorRotation();
	BeginRespawn();
	bRespawnStarted = true;
	if (FellOutOfWorldGameplayEffect.Get() != nullptr)
	{
		FellEffectHandle = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(Player, {FellOutOfWorldGameplayEffect}, EGameplayEffectStackType::DefaultStack);
	}
	// Kept beside SentDamageEventId so the host can tell whether the client's own id has already
	// replaced the shared one.
	MulticastDamageEventId = DamageEventId;
	// Comes before the presentation because a death raised inside TakeDamage sets bFallWasFatal,
	// which PresentFallLocally reads to choose the voice line.
	DealFallDamage(*Player, DamageEventId);
	if (IsValid(DeathSystemComponent))
	{
		DeathSystemComponent->SetActorBusy(Player, true);
	}
	if (Player->IsLocallyControlled())
	{
		PresentFallLocally(*Player);
	}
	else
	{
		// Only this machine's copy of the partner glitches out: each peer shows its own.
		Player->SetGlitchState(EPlayerGlitchState::GlitchedOut, EPlayerGlitchTarget::NonReplicated);
		bRemoteGlitched = true;
	}
	OnFellOutOfWorldStart.Broadcast();
}

// The machine that decides the player's hits deals the fall's: the host for its own player, the
// client for its own; the other only learns the event's id.
void UPlayerFellOutOfWorldComponent::DealFallDamage(APlayerCharacter& Player, int32 DamageEventId)
{
	const bool bDeals = Player.IsLocallyControlled();
	SentDamageEventId = DamageEventId;
	if (!bDeals || HealthComponent == nullptr)
	{
		return;
	}
	FCorvainDamageEvent Damage = MakeFallDamage(Player);
	if (Player.HasAuthority())
	{
		// The host reuses the multicast id, which the other machine already holds, so no further
		// message is needed.
		Damage.EventId = DamageEventId;
	}
	else
	{
		// The client's event has an id of its own. The host needs it to recognise the damage
		// report in MakeHostFallDamage, so it is sent before the damage is applied.
		Server_SetSentDamageEventId(Damage.EventId);
	}
	// Stored before TakeDamage, because HandleDeath compares the death's event against it.
	SentDamageEventId = Damage.EventId;
	HealthComponent->TakeDamage(Damage);
}

FCorvainDamageEvent UPlayerFellOutOfWorldComponent::MakeFallDamage(APlayerCharacter& Player) const
{
	return FCorvainDamageEvent(UCorvainDamageTypeKillZ::StaticClass(), 255, FellOutOfWorldDamage, 0.f, FallLocation, nullptr, NAME_None, &Player, Player.GetController(), &Player);
}

// Turns a client's reported fall damage into the host's own event. The report must match the
// running fall's id and be of the kill-Z type or a child of it; amount, location and instigator
// then come from the host's values, and only the id is taken from the report.
bool UPlayerFellOutOfWorldComponent::MakeHostFallDamage(const AActor* Owner, const FCorvainDamageEvent& Reported, FCorvainDamageEvent& OutFall)
{
	APlayerCharacter* Player = Cast<APlayerCharacter>(const_cast<AActor*>(Owner));
	const UPlayerFellOutOfWorldComponent* Fall = IsValid(Player) ? Player->FindComponentByClass<UPlayerFellOutOfWorldComponent>() : nullptr;
	const UClass* Type = Reported.Descriptor.DamageTypeClass.Get();
	if (Fall == nullptr || !Fall->IsHandlingFall() || Fall->SentDamageEventId < 0 || Reported.EventId != Fall->SentDamageEventId || Type == nullptr
		|| !Type->IsChildOf(UCorvainDamageTypeKillZ::StaticClass()))
	{
		return false;
	}
	OutFall = Fall->MakeFallDamage(*Player);
	OutFall.EventId = Reported.EventId;
	OutFall.bFromClient = true;
	return true;
}

void UPlayerFellOutOfWorldComponent::PresentFallLocally(APlayerCharacter& Player)
{
	// Slow motion acts on the whole world, so it is used only when no other player shares it.
	// TimeDilationId is otherwise not set here.
	if (!UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		TimeDilationId = UZRNGameBlueprintLibrary::PushTimeDilation(this, FallTimeDilation());
	}
	if (FellAudio != nullptr)
	{
		Player.Sounds->PostAkEvent(FellAudio);
	}
	if (bFallWasFatal && FallingDeathAudioVO != nullptr)
	{
		UAkGameplayStatics::PostEvent(FallingDeathAudioVO, &Player);
	}
	UZRNScreenBlueprintLibrary::PopAllScreens(this, true);
	UZRNScreenBlueprintLibrary::FadeOutScreen(this, FadeOutDuration, FadeOutDelay, FLinearColor::Black);
	bScreenFadedOut = true;
	// Remembered for EndPlay, which clears the black screen itself only if it was faded on a
	// multiplayer client.
	bFadedOnClient = UCorvainMultiplayerStatics::IsMultiplayerClient(this);
}

void UPlayerFellOutOfWorldComponent::Server_SetSentDamageEventId_Implementation(int32 NewSentDamageEventId)
{
	const APlayerCharacter* Player = GetPlayerCharacter();
	const bool bFromClient = UNetDriver::FindRemoteCallSender(this, TEXT("Server_SetSentDamageEventId")) != nullptr;
	// The client may replace the id only during Preprocess, for a player not controlled on this
	// machine, and while the multicast id is still in place. Once a different id is stored,
	// another call from the client is refused.
	const bool bOwnFall = Player != nullptr && !Player->IsLocallyControlled() && FellState == EFellOutOfWorldState::Preprocess && SentDamageEventId == MulticastDamageEventId;
	if (bFromClient && !bOwnFall)
	{
		UE_LOG_RATE_LIMITED(RefusedEventIdWarning, UGameplayStatics::GetRealTimeSeconds(this), LogFellOutOfWorld, TEXT("%s: refused Server_SetSentDamageEventId: no fall of the client's player starting"),
			*GetNameSafe(GetOwner()));
		return;
	}
	SentDamageEventId = NewSentDamageEventId;
}

bool UPlayerFellOutOfWorldComponent::HandleDeath_Implementation(UDeathSystemComponent* DeathSystemComp, AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	// Deaths from other causes return false even in the middle of a fall, leaving them to other
	// handlers. A negative id means no fall damage is expected.
	if (!IsHandlingFall() || SentDamageEventId < 0 || DamageEvent.EventId != SentDamageEventId)
	{
		return false;
	}
	// The death is only noted here. TeleportStep replays it with the stored event once Preprocess
	// has run out.
	bFallWasFatal = true;
	FatalDamageEvent = DamageEvent;
	return true;
}

void UPlayerFellOutOfWorldComponent::SetFallState(EFellOutOfWorldState NewState)
{
	// Set before the broadcast, so listeners that read the state already see the new one.
	FellState = NewState;
	if (NewState == EFellOutOfWorldState::Preprocess || NewState == EFellOutOfWorldState::Process || NewState == EFellOutOfWorldState::Postprocess)
	{
		const APlayerCharacter* Player = GetPlayerCharacter();
		UE_LOG(LogFellOutOfWorld, Log, TEXT("Player %d fall: %s"), Player != nullptr ? PlayerIndexOf(*Player) : -1, StateName(NewState));
	}
	OnFellOutOfWorldStateChanged.Broadcast(NewState);
}

// Phases last real seconds: slow motion of the world or the owner does not stretch them, and a
// dilation of 0 holds them. A component's frame time here carries the world's dilation only.
void UPlayerFellOutOfWorldComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	const AActor* Owner = GetOwner();
	const AWorldSettings* Settings = GetWorld() != nullptr ? GetWorld()->GetWorldSettings(false, false) : nullptr;
	const float WorldDilation = Settings != nullptr ? Settings->GetEffectiveTimeDilation() : 1.f;
	if (Owner != nullptr && WorldDilation > 0.f && Owner->CustomTimeDilation > 0.f)
	{
		// Dividing takes the world's slow motion back out: at a dilation of 0.3, a frame time of
		// 0.006 counts as 0.02 real seconds.
		PhaseTime += DeltaTime / WorldDilation;
	}
	switch (FellState)
	{
	case EFellOutOfWorldState::Preprocess:
		if (PhaseTime >= PreprocessDuration)
		{
			// The excess carries over into the next phase. With a duration of 1.0 and a clock of
			// 1.02, Process starts at 0.02 instead of losing that time.
			PhaseTime -= PreprocessDuration;
			TeleportStep();
		}
		break;
	case EFellOutOfWorldState::Process:
		if (PhaseTime >= ProcessDuration)
		{
			PhaseTime -= ProcessDuration;
			SetFallState(EFellOutOfWorldState::Postprocess);
			// A Postprocess of zero length, or one already covered by the excess, ends in this
			// same tick instead of waiting a frame.
			if (PostprocessDuration <= PhaseTime)
			{
				FinishFall();
			}
		}
		break;
	case EFellOutOfWorldState::Postprocess:
		if (PhaseTime >= PostprocessDuration)
		{
			PhaseTime -= PostprocessDuration;
			FinishFall();
		}
		break;
	default:
		break;
	}
}

bool UPlayerFellOutOfWorldComponent::IsPartnerAlive(APlayerCharacter& Player) const
{
	const APlayerCharacter* Partner = UCorvainGameplayStatics::GetOtherPlayerCharacter(this, &Player);
	// A partner who is being revived counts as alive. Without a valid partner the result is false,
	// which makes a fatal fall a full death.
	return IsValid(Partner) && (UCorvainGameplayStatics::AnyPlayersAlive(this, &Player) || Partner->GetDownedState() == EDownedState::Reviving);
}

void UPlayerFellOutOfWorldComponent::ReturnToSafeLocation(APlayerCharacter& Player)
{
	USafeLocationComponent* Safe = Player.SafeLocationComponent;
	if (!Safe->HasSafeLocation())
	{
		return;
	}
	const FVector Safety = Safe->GetSafeLocation();
	// The height is dropped so the player faces level towards the place of the fall. From safety
	// (0, 0, 100) and a fall at (300, 400, -5000) this gives (0.6, 0.8, 0), a yaw of about 53
	// degrees. A fall straight below gives zero, and the stored rotation is used instead.
	const FVector Towards = FVector(FallLocation.X - Safety.X, FallLocation.Y - Safety.Y, 0.f).GetSafeNormal();
	const FRotator Facing = Towards.IsZero() ? Safe->GetSafeRotation() : Towards.Rotation();
	// The last argument skips the engine's check for blocking geometry, so the player is placed at
	// exactly this spot.
	Player.TeleportTo(Safety, Facing, false, true);
	if (Player.IsLocallyControlled() && Player.GetController() != nullptr)
	{
		// The control rotation is separate from the actor's; without this the local view would
		// keep its direction from before the fall.
		Player.GetController()->SetControlRotation(Facing);
	}
	UE_LOG(LogFellOutOfWorld, Log, TEXT("Player %d returned to safe location %s"), PlayerIndexOf(Player), *Safety.ToCompactString());
}

void UPlayerFellOutOfWorldComponent::TeleportStep()
{
	APlayerCharacter* Player = GetPlayerCharacter();
	SetFallState(EFellOutOfWorldState::Process);
	// Without a player the tick still carries the phases on to FinishFall, so the fall gets
	// closed.
	if (Player == nullptr)
	{
		return;
	}
	ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(Player->GetController());
	const bool bPartnerAlive = IsPartnerAlive(*Player);
	ReturnToSafeLocation(*Player);
	// The player carries on after a survived fall, or after a fatal one while the partner lives; a
	// fatal fall with no living partner ends in a full death.
	if (!bFallWasFatal || bPartnerAlive)
	{
		UPlayerMpDowningComponent* Downing = Player->FindComponentByClass<UPlayerMpDowningComponent>();
		// A fatal fall downs the player for the partner to revive. If there is no downing
		// component or it declines, the deferred death goes to the character and controller after
		// all.
		if (bFallWasFatal && (Downing == nullptr || !Downing->DownImmediately()))
		{
			Player->HandlePlayerDeath(Player, FatalDamageEvent);
			if (IsValid(Controller))
			{
				Controller->HandlePlayerDeath(Player, FatalDamageEvent);
			}
		}
		// Only the authority grants the invulnerability, and a duration of 0 turns it off.
		if (InvulnerabilityDuration > 0.f && HealthComponent != nullptr && Player->HasAuthority())
		{
			HealthComponent->SetInvulnerabilityTime(InvulnerabilityDuration, -1);
		}
		ApplyRespawnInvisibility();
		if (Player->IsLocallyControlled())
		{
			if (bScreenFadedOut && Player->CanFadeOutScreen())
			{
				UZRNScreenBlueprintLibrary::FadeInScreen(this, FadeInDuration, 0.f);
				bScreenFadedOut = false;
			}
			PopFallTimeDilation();
		}
		OnFellOutOfWorldTeleported.Broadcast();
	}
	else
	{
		// The fall is closed first, so the death reaction starts with its holds released.
		// FinishFall clears bFallWasFatal but leaves FatalDamageEvent intact for the calls below.
		FinishFall();
		Player->HandlePlayerDeath(Player, FatalDamageEvent);
		if (IsValid(Controller))
		{
			Controller->SetPauseMenuEnabled(GetFName(), true);
			Controller->HandlePlayerDeath(Player, FatalDamageEvent);
		}
	}
	// After the full-death branch this does nothing, as FinishFall has already cleared the flag.
	EndRemoteGlitch(Player);
}

void UPlayerFellOutOfWorldComponent::EndRemoteGlitch(APlayerCharacter* Player)
{
	if (bRemoteGlitched && Player != nullptr)
	{
		Player->SetGlitchState(EPlayerGlitchState::Normal, EPlayerGlitchTarget::NonReplicated);
	}
	bRemoteGlitched = false;
}

void UPlayerFellOutOfWorldComponent::PopFallTimeDilation()
{
	// The id is forgotten only after a successful pop, so a failed one is tried again by the next
	// call.
	if (TimeDilationId != -1 && UZRNGameBlueprintLibrary::PopTimeDilation(this, TimeDilationId))
	{
		TimeDilationId = -1;
	}
}

// Closes a fall: listeners hear Completed, then None, in the same frame; every lock, effect,
// busy mark and slow motion the fall took is given back.
void UPlayerFellOutOfWorldComponent::FinishFall()
{
	APlayerCharacter* Player = GetPlayerCharacter();
	SetFallState(EFellOutOfWorldState::Completed);
	ReleasePlayer();
	if (FellEffectHandle.AbilityActor.IsValid())
	{
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(FellEffectHandle);
	}
	// Emptied so that a later FinishFall cannot pop the same effects again.
	FellEffectHandle = FCorvainGameplayEffectHandle();
	if (IsValid(DeathSystemComponent))
	{
		DeathSystemComponent->SetActorBusy(Player, false);
	}
	// Its safe location follows the player again (the fall stopped it).
	if (Player != nullptr)
	{
		Player->SafeLocationComponent->Activate();
	}
	if (Player != nullptr && Player->HasBeenLocallyControlled())
	{
		PopFallTimeDilation();
		// After a fatal fall the screen stays black here, so this test has to come before
		// bFallWasFatal is reset below.
		if (bScreenFadedOut && !bFallWasFatal && Player->CanFadeOutScreen())
		{
			UZRNScreenBlueprintLibrary::FadeInScreen(this, 0.f, 0.f);
			bScreenFadedOut = false;
		}
	}
	EndRemoteGlitch(Player);
	bRespawnStarted = false;
	SetComponentTickEnabled(false);
	SetFallState(EFellOutOfWorldState::None);
	bFallWasFatal = false;
	SentDamageEventId = -1;
	MulticastDamageEventId = -1;
	PhaseTime = 0.f;
	// Sent last, when the ids, the flags and the clock are already reset for the next fall.
	OnFellOutOfWorldComplete.Broadcast();
}

void UPlayerFellOutOfWorldComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Runs before FinishFall and without asking CanFadeOutScreen, so a client's screen does not
	// stay black once this component is gone.
	if (bScreenFadedOut && bFadedOnClient && !bFallWasFatal)
	{
		UZRNScreenBlueprintLibrary::FadeInScreen(this, 0.f, 0.f);
		bScreenFadedOut = false;
	}
	// A component removed in mid-fall still gives back the effect, the busy mark and the slow
	// motion.
	if (IsHandlingFall())
	{
		FinishFall();
	}
	Super::EndPlay(EndPlayReason);
}
