/*
 * Sets up, replicates, ticks, saves and restores an actor's health. InitializeComponent subscribes
 * to state restoring ahead of BeginPlay, which fills the health only if none was set or restored.
 * On a client, ClientSimHealth follows the replicated Health while bClientSimHealthMatched is
 * true; an open prediction holds its own value until MatchClientSimHealth or the timeout in the
 * tick closes it. The tick switches itself off once nothing is left to do.
 */
#include "Game/Components/HealthComponent.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/DamageMultiplierManagerComponent.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/HealthConsoleVariables.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "HAL/IConsoleManager.h"
#include "KZWParticleEventStream.h"
#include "Net/UnrealNetwork.h"
#include "Serialization/Archive.h"

namespace HealthConsoleVariables
{
	TAutoConsoleVariable<bool> CVarShowClientSimHealth(TEXT("Corvain.Enemies.ShowClientSimHealth"), false,
		TEXT("Prints the enemy's true health and client-sim health."), ECVF_Default);
	TAutoConsoleVariable<bool> CVarDormancyWakeOnDamage(TEXT("Corvain.DormancyWakeOnDamage"), true, TEXT(""), ECVF_Default);
	TAutoConsoleVariable<bool> CVarEasyStaggering(TEXT("Corvain.Enemies.EasyStaggering"), false,
		TEXT("Makes enemies stagger in a single hit."), ECVF_Default);
	TAutoConsoleVariable<bool> CVarUseClientSimHealth(TEXT("Corvain.Enemies.UseClientSimHealth"), true,
		TEXT("Makes the client predict enemy health loss from client damage, instead of waiting for host."), ECVF_Default);
	TAutoConsoleVariable<int32> CVarLastChancesInTT(TEXT("Corvain.Player.LastChancesInTT"), 0,
		TEXT("Amount of Last Chances in Duvazavo Vurev. -1 = infinite uses like in base game"), ECVF_Default);
}

namespace
{
	// How long a client's prediction waits for the server's answer, in real seconds.
	constexpr double ClientSimAnswerTimeout = 1.5;
}

UHealthComponent::UHealthComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	// Whatever gives the tick work must also enable it, here and after each time TickComponent has
	// switched it off.
	PrimaryComponentTick.bStartWithTickEnabled = false;
	SetIsReplicatedByDefault(true);
	// Without this flag the engine skips InitializeComponent, leaving DefaultMaxHealth at 0 and
	// the restore event unbound.
	bWantsInitializeComponent = true;
}

void UHealthComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UHealthComponent, bIsAlive);
	DOREPLIFETIME(UHealthComponent, Health);
	DOREPLIFETIME(UHealthComponent, MaxHealth);
	DOREPLIFETIME(UHealthComponent, AdjustedMaxHealth);
	DOREPLIFETIME(UHealthComponent, bGodMode);
	DOREPLIFETIME(UHealthComponent, bDemigodMode);
	DOREPLIFETIME(UHealthComponent, bDuoDemigodMode);
	DOREPLIFETIME(UHealthComponent, InvulnerabilityRequests);
	DOREPLIFETIME(UHealthComponent, InvulnerabilityTime);
	DOREPLIFETIME(UHealthComponent, InvulnerabilityTimeEventId);
	DOREPLIFETIME(UHealthComponent, RealtimeAcceptedDamageTypeClasses);
	DOREPLIFETIME(UHealthComponent, ReplicatedStunState);
}

void UHealthComponent::InitializeComponent()
{
	// Taken before a load or a modifier can change MaxHealth.
	DefaultMaxHealth = MaxHealth;
	AActor* Owner = GetOwner();
	if (Owner != nullptr && ComponentHasAuthority())
	{
		if (UDespawnableActorComponent* Despawnable = Owner->FindComponentByClass<UDespawnableActorComponent>())
		{
			Despawnable->OnSerializeState.AddUniqueDynamic(this, &UHealthComponent::OnSerializeState);
		}
	}
	Super::InitializeComponent();
}

void UHealthComponent::BeginPlay()
{
	Super::BeginPlay();
	bHasEndedPlay = false;
	AActor* Owner = GetOwner();
	if (IsValid(Owner))
	{
		CachedOwnerCharacter = Cast<ACorvainCharacter>(Owner);
		// Zero means not set yet; a value that has already arrived by replication is kept.
		if (AdjustedMaxHealth <= 0.f)
		{
			SetAdjustedMaxHealth(MaxHealth);
		}
		// A restored health of 0 belongs to a dead actor and must not be refilled.
		if (Health <= 0.f && !bStateRestored)
		{
			SetHealth(AdjustedMaxHealth);
		}
		else
		{
			UpdateLowHealthMode();
		}
	}
	MetaModifierConnectionComponent = Owner != nullptr ? Owner->FindComponentByClass<UMetaModifierConnectionComponent>() : nullptr;
	if (MetaModifierConnectionComponent != nullptr)
	{
		MetaModifierConnectionComponent->OnModifiersChanged.AddUniqueDynamic(this, &UHealthComponent::MetaModifiersChanged);
	}
	for (const TSubclassOf<UCorvainDamageType>& Type : AcceptedDamageTypes)
	{
		UClass* Class = Type.Get();
		// An unset class goes in as null instead of being dropped, so a list with only unset
		// entries does not become an empty one.
		AcceptedDamageTypeClasses.Add(Class != nullptr && Class->IsChildOf(UCorvainDamageType::StaticClass()) ? Class : nullptr);
	}
	for (const TPair<TSubclassOf<UCorvainDamageType>, float>& Pair : DamageTypeMultipliers)
	{
		UClass* Class = Pair.Key.Get();
		DamageTypeMultiplierClasses.Add(Class != nullptr && Class->IsChildOf(UCorvainDamageType::StaticClass()) ? Class : nullptr, Pair.Value);
	}
	CachedDamageMultiplierComponent = Owner != nullptr ? Owner->FindComponentByClass<UDamageMultiplierManagerComponent>() : nullptr;
	// Comes after the health is settled, so the prediction starts level with it.
	ClientSimHealth = Health;
}

void UHealthComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (StickyDamages.Num() > 0)
	{
		FKZWParticleEventStream* Stream = FKZWParticleEventStream::GetGlobal(this);
		for (FStickyDamage& Entry : StickyDamages)
		{
			FreeStickyDamageResources(Entry, Stream);
		}
		StickyDamages.Reset();
	}
	bHasEndedPlay = true;
	Super::EndPlay(EndPlayReason);
}

void UHealthComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	bool bKeepTicking = false;
	// The hit flag lives through one whole frame: the first tick after a hit marks it, the second
	// clears it. Readers that tick before or after this component therefore both get to see it.
	if (bDidTakeDamage && !bDidTakeDamageTicked)
	{
		bDidTakeDamageTicked = true;
		bKeepTicking = true;
	}
	else if (bDidTakeDamage && bDidTakeDamageTicked)
	{
		bDidTakeDamage = false;
		bDidTakeDamageTicked = false;
	}
	// Only the server counts down; clients get the time by replication. It may end slightly below
	// zero, as 0.01 - 0.016 = -0.006, which counts as over.
	if (ComponentHasAuthority() && InvulnerabilityTime > 0.f)
	{
		InvulnerabilityTime -= DeltaTime;
		bKeepTicking |= InvulnerabilityTime > 0.f;
	}
	if (StickyDamages.Num() > 0)
	{
		// An application of damage ended play, so nothing more of this component may be touched in
		// this tick.
		if (!TickStickyDamages(DeltaTime))
		{
			return;
		}
		bKeepTicking |= StickyDamages.Num() > 0;
	}
	if (bIsLowHealthActive)
	{
		LowHealthTimer += DeltaTime;
		bKeepTicking |= UpdateLowHealthMode();
	}
	// The |= operator does not short-circuit, so these updates run even when ticking is already
	// assured; || would skip them.
	bKeepTicking |= UpdateHitReactionEvents(DeltaTime);
	bKeepTicking |= UpdateStunState(DeltaTime);

	const UWorld* World = GetWorld();
	// Real time is used, so a pause or slow motion does not stretch the wait. If a client
	// predicted 60 and the server still says 80 after 1.5 s, the shown health returns to 80.
	if (World != nullptr && !bClientSimHealthMatched && World->GetRealTimeSeconds() - LastClientSimDamageTime > ClientSimAnswerTimeout)
	{
		bClientSimHealthMatched = true;
		if (Health != ClientSimHealth)
		{
			ClientSimHealth = Health;
			OnVisualHealthChanged.Broadcast(this);
		}
	}
	// Each message lasts one frame, so this path returns before the switch-off below to keep the
	// text renewed.
	if (bAllowedToUseClientSim && !ComponentHasAuthority() && HealthConsoleVariables::CVarUseClientSimHealth.GetValueOnGameThread()
		&& HealthConsoleVariables::CVarShowClientSimHealth.GetValueOnGameThread())
	{
		const FString Text = FString::Printf(TEXT("Health %.2f / ClientSimHealth %.2f"), Health, ClientSimHealth);
		if (GEngine != nullptr)
		{
			GEngine->AddOnScreenDebugMessage(INDEX_NONE, 0.f, bClientSimHealthMatched ? FColor::Green : FColor::Red, Text);
		}
		UE_LOG(LogTemp, Log, TEXT("%s"), *Text);
		return;
	}
	// An open prediction keeps the tick alive by itself, as its timeout is checked only here.
	if (!bKeepTicking && bClientSimHealthMatched)
	{
		SetComponentTickEnabled(false);
	}
}

float UHealthComponent::GetHealthPercent() const
{
	return Health > 0.f && AdjustedMaxHealth > 0.f ? Health / AdjustedMaxHealth : 0.f;
}

float UHealthComponent::GetVisualHealthPercent() const
{
	const float Shown = IsUsingClientSim() ? ClientSimHealth : Health;
	return Shown > 0.f && AdjustedMaxHealth > 0.f ? Shown / AdjustedMaxHealth : 0.f;
}

bool UHealthComponent::IsAlivePredicted() const
{
	// A prediction can show an actor dead early, but never alive once the server has said it is
	// dead.
	return bIsAlive && !(IsUsingClientSim() && ClientSimHealth <= 0.f);
}

bool UHealthComponent::IsUsingClientSim() const
{
	return bAllowedToUseClientSim && !ComponentHasAuthority() && HealthConsoleVariables::CVarUseClientSimHealth.GetValueOnGameThread();
}

void UHealthComponent::SaveDataToSaveGame(FHealthComponentSaveData& Out) const
{
	Out.MaxHealth = MaxHealth;
	Out.Health = Health;
}

void UHealthComponent::LoadDataFromSaveGame(const FHealthComponentSaveData& In)
{
	// Both numbers are tested before either is stored, so a bad record changes nothing.
	if (!FMath::IsFinite(In.MaxHealth) || !FMath::IsFinite(In.Health))
	{
		UE_LOG(LogTemp, Warning, TEXT("%s: saved health (%f of %f) is not a number; kept the current health"), *GetNameSafe(GetOwner()), In.Health, In.MaxHealth);
		return;
	}
	// The maximum goes in before the health, so that the saved health is measured against the
	// saved maximum.
	MaxHealth = ClampMaxHealth(In.MaxHealth);
	AdjustMaxHealth();
	SetHealth(In.Health);
	OnMaxHealthChanged.Broadcast(this);
}

void UHealthComponent::SerializePersistentData(FArchive& Ar)
{
	// Saving and loading share this path, and the order of health, then maximum, is the record's
	// layout. The raw maximum is stored, and the adjusted one is worked out again on load.
	float StreamedHealth = Health;
	float StreamedMaxHealth = MaxHealth;
	Ar << StreamedHealth;
	Ar << StreamedMaxHealth;
	if (!Ar.IsLoading())
	{
		return;
	}
	// A short or corrupt record leaves the health as it was rather than taking zeros or NaNs.
	if (Ar.IsError() || !FMath::IsFinite(StreamedHealth) || !FMath::IsFinite(StreamedMaxHealth))
	{
		UE_LOG(LogTemp, Warning, TEXT("%s: persistent health data refused"), *GetNameSafe(GetOwner()));
		return;
	}
	// The clamp below needs the new maximum: with no modifiers, 150 of 200 loaded over a maximum
	// of 100 would otherwise be cut to 100.
	MaxHealth = ClampMaxHealth(StreamedMaxHealth);
	AdjustMaxHealth();
	// Taken as read, without a notification, but never above the maximum it now has.
	Health = FMath::Clamp(StreamedHealth, 0.f, AdjustedMaxHealth);
}

void UHealthComponent::OnSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer)
{
	IDespawnableActorSerializer* Interface = Serializer.GetInterface();
	if (Interface == nullptr)
	{
		return;
	}
	Interface->SerializeFloat(Health);
	// Tells BeginPlay to leave the health alone, even at 0.
	bStateRestored = true;
	if (Interface->IsRespawn())
	{
		bIsAlive = Health > 0.f;
	}
}

void UHealthComponent::OnRep_Health()
{
	const bool bServer = ComponentHasAuthority();
	// While a prediction is open, the replicated value is not shown, so a health bar at a
	// predicted 60 does not jump back to 80 when an older update arrives. OnHealthChanged still
	// fires.
	if (!bServer && bClientSimHealthMatched)
	{
		ClientSimHealth = Health;
	}
	if (bServer || bClientSimHealthMatched)
	{
		OnVisualHealthChanged.Broadcast(this);
	}
	OnHealthChanged.Broadcast(this);
	UpdateLowHealthMode();
}

void UHealthComponent::OnRep_MaxHealth()
{
	OnMaxHealthChanged.Broadcast(this);
	UpdateLowHealthMode();
}

void UHealthComponent::OnRep_AdjustedMaxHealth()
{
	// GetMaxHealth returns the adjusted value, so a change to either maximum raises the same
	// event; if both change, it is raised twice.
	OnRep_MaxHealth();
}

void UHealthComponent::OnRep_IsAlive()
{
	if (bIsAlive)
	{
		UpdateLowHealthMode();
	}
}

void UHealthComponent::OnRep_InvulnerabilityTime(float OldValue)
{
	// Only a rise announces a window: 0.5 to 2 does, while the countdown from 2 to 1.9 does not.
	if (OldValue < InvulnerabilityTime)
	{
		OnInvulnerabilityStarted.Broadcast(InvulnerabilityTime);
	}
}

void UHealthComponent::OnRep_StunState()
{
	if (!ComponentHasAuthority())
	{
		SetStunState(ReplicatedStunState);
	}
}

void UHealthComponent::MatchClientSimHealth()
{
	bClientSimHealthMatched = true;
	// Listeners hear of it only if the prediction was off, and by then read the server's value.
	if (ClientSimHealth != Health)
	{
		ClientSimHealth = Health;
		OnVisualHealthChanged.Broadcast(this);
	}
}
