/*
 * Keeps a sanity value for its owner, with a maximum that meta modifiers shift. Damage,
 * immobilizing hazards and other callers go through ModifySanity, which scales and clamps the
 * change and passes it to ReportChange for analytics, the sanity state actor and the
 * OnSanityChanged listeners. Ticking starts disabled; a pending reset or a hazard switches it on,
 * and TickComponent switches it off when neither needs it. BeginPlay sets the values up before it
 * binds the owner's events, so those handlers find them initialized.
 */
#include "Game/Components/PlayerSanityComponent.h"

#include "CorvainAnalytics.h"
#include "CorvainHelperLibrary.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeKillZ.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSanity.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/LevelObjects/LootBox.h"
#include "Game/Player/PlayerCharacter.h"
#include "Serialization/Archive.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerSanity, Log, All);

namespace
{
	constexpr float SanityTickInterval = 1.f / 30.f;

	bool IsEnemy(const AActor* Actor)
	{
		return IsValid(Actor) && Actor->IsA<AEnemyBase>();
	}
}

UPlayerSanityComponent::UPlayerSanityComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
	PrimaryComponentTick.TickInterval = SanityTickInterval;
	SetIsReplicatedByDefault(false);
}

void UPlayerSanityComponent::BeginPlay()
{
	Super::BeginPlay();
	SpawnSanityState();
	MaximumSanityValue = InitialMaximumSanityValue;
	ImmobilizedTime = 0.f;
	CurrentImmobilizingHazard = nullptr;
	CurrentSanityStateIndex = 0;
	// The modifiers count from the first refresh after the connection is found below.
	ModifiedMaximumSanityValue = MaximumSanityValue;
	// A negative InitialSanityValue means start full. With a maximum of 100, -1 gives 100, 40
	// gives 40 and 150 is cut to 100.
	CurrentSanityValue = InitialSanityValue >= 0.f ? FMath::Min(InitialSanityValue, ModifiedMaximumSanityValue) : ModifiedMaximumSanityValue;
	ModifySanity(0.f);
	BindOwnerEvents();
}

void UPlayerSanityComponent::SpawnSanityState()
{
	UWorld* World = GetWorld();
	AActor* Owner = GetOwner();
	if (World == nullptr || Owner == nullptr || SanityStateClass == nullptr)
	{
		return;
	}
	FActorSpawnParameters Params;
	Params.Owner = Owner;
	// Spawned even where it overlaps something, as it is snapped to the owner right afterwards.
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	CurrentSanityState = World->SpawnActor<ASanityState>(SanityStateClass, FTransform::Identity, Params);
	if (CurrentSanityState != nullptr)
	{
		CurrentSanityState->AttachToActor(Owner, FAttachmentTransformRules::SnapToTargetNotIncludingScale);
	}
}

void UPlayerSanityComponent::BindOwnerEvents()
{
	AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return;
	}
	if (APlayerCharacter* Player = Cast<APlayerCharacter>(Owner))
	{
		Player->OnImmobilizedStateChanged.AddUniqueDynamic(this, &ThisClass::OwnerImmobilizedStateChanged);
	}
	if (UHealthComponent* Health = Owner->FindComponentByClass<UHealthComponent>())
	{
		Health->OnDamageTaken.AddUniqueDynamic(this, &ThisClass::OwnerDamageTaken);
		Health->OnRevive.AddUniqueDynamic(this, &ThisClass::OwnerRevived);
	}
	MetaModConnectionComp = Owner->FindComponentByClass<UMetaModifierConnectionComponent>();
	if (MetaModConnectionComp)
	{
		MetaModConnectionComp->OnModifiersChanged.AddUniqueDynamic(this, &ThisClass::MetaModifiersChanged);
	}
}

void UPlayerSanityComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (IsValid(MetaModConnectionComp))
	{
		MetaModConnectionComp->OnModifiersChanged.RemoveDynamic(this, &ThisClass::MetaModifiersChanged);
	}
	Super::EndPlay(EndPlayReason);
}

float UPlayerSanityComponent::GetModifiedSanityDelta(float Delta) const
{
	const APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	const UMetaModifierConnectionComponent* Connection = Player ? Player->GetMetaModifierConnection() : nullptr;
	if (!IsValid(Connection))
	{
		return Delta;
	}
	// Summed, not multiplied: two halves make nothing, not a quarter.
	const float Factor = Delta < 0.f
		? Connection->AccumulateModifierMultiplier([](const UMetaModifierComponent* Modifier) { return Modifier->SanityValueMultiplierNeg; })
		: Connection->AccumulateModifierMultiplier([](const UMetaModifierComponent* Modifier) { return Modifier->SanityValueMultiplierPos; });
	// The floor at 0 keeps modifiers from turning a loss into a gain: a change of -10 becomes -15
	// with a factor of 1.5, and 0 with a factor of -0.2.
	return Delta * FMath::Max(Factor, 0.f);
}

float UPlayerSanityComponent::GetSanityPercent() const
{
	// A fraction from 0 to 1, not 0 to 100: 25 of 50 gives 0.5. A maximum of 0 or less yields 0
	// instead of a division by zero.
	return ModifiedMaximumSanityValue > 0.f ? FMath::Clamp(CurrentSanityValue / ModifiedMaximumSanityValue, 0.f, 1.f) : 0.f;
}

void UPlayerSanityComponent::ModifySanity(float Delta)
{
	// Losses are refused while a reset is pending; gains still go through.
	if (bResetSanityActive && Delta < 0.f)
	{
		return;
	}
	Delta = GetModifiedSanityDelta(Delta);
	RefreshModifiedMaximum();
	// Read after the refresh, so a cut caused by a lower maximum is not mistaken for part of this
	// change.
	const float Old = CurrentSanityValue;
	const float Max = ModifiedMaximumSanityValue;
	const float New = Old + Delta >= 0.f ? FMath::Min(Old + Delta, Max) : 0.f;
	CurrentSanityValue = New;
	// Limits count only when crossed. With a maximum of 100, 30 changed by -50 ends at 0 and
	// reaches zero, while +20 at 100 changes nothing and is not reported. The reported Delta is
	// the scaled request, here -50, not the 30 actually lost.
	const bool bReachedZero = Old > 0.f && New <= 0.f;
	const bool bReachedMax = Old < Max && New >= Max;
	if (bReachedZero || bReachedMax)
	{
		if (bReachedZero && bAutoResetSanity)
		{
			bResetSanityActive = true;
			SetComponentTickEnabled(true);
		}
		if (CurrentSanityState != nullptr)
		{
			// True for having hit zero, false for the maximum; set before ReportChange so the
			// state has its direction when it is notified.
			CurrentSanityState->SetSanityDirection(bReachedZero);
		}
		ReportChange(Delta, true);
	}
	else if (New != Old)
	{
		ReportChange(Delta, false);
	}
}

void UPlayerSanityComponent::ModifyMaxSanity(float Amount)
{
	// Only the base is floored at 0; modifier deltas are added on top of it in
	// RefreshModifiedMaximum.
	MaximumSanityValue = FMath::Max(MaximumSanityValue + Amount, 0.f);
	RefreshModifiedMaximum();
}

void UPlayerSanityComponent::SetMaxSanity(float Value)
{
	MaximumSanityValue = Value > 0.f ? Value : 0.f;
	RefreshModifiedMaximum();
}

void UPlayerSanityComponent::ResetSanity(bool bImmediate)
{
	if (!bImmediate)
	{
		bResetSanityActive = true;
		SetComponentTickEnabled(true);
		return;
	}
	// At once: a plain change, no limit and no new state, however far it fell.
	const float Before = CurrentSanityValue;
	CurrentSanityValue = 0.f;
	bResetSanityActive = false;
	ReportChange(-Before, false);
}

void UPlayerSanityComponent::MetaModifiersChanged(UMetaModifierConnectionComponent* ConnectionComp)
{
	RefreshModifiedMaximum();
}

float UPlayerSanityComponent::SumMaximumDeltas() const
{
	const bool bConnected = IsValid(MetaModConnectionComp) && !MetaModConnectionComp->IsBeingDestroyed();
	// A connection that is being destroyed counts as 0, so the maximum falls back to the base
	// value.
	return bConnected ? MetaModConnectionComp->SumMetaModifierComponents([](const UMetaModifierComponent* Modifier) { return Modifier->SanityValueMaxDelta; }) : 0.f;
}

void UPlayerSanityComponent::RefreshModifiedMaximum()
{
	const float Previous = ModifiedMaximumSanityValue;
	ModifiedMaximumSanityValue = MaximumSanityValue + SumMaximumDeltas();
	// Lowering the maximum takes current sanity down with it, but raising it gives nothing back:
	// at 95 of 100, a delta of -20 leaves 80 of 80, and removing it leaves 80 of 100. Only
	// OnSanityMaxChanged is sent from here, after both values are settled.
	CurrentSanityValue = CurrentSanityValue >= 0.f ? FMath::Min(CurrentSanityValue, ModifiedMaximumSanityValue) : 0.f;
	if (ModifiedMaximumSanityValue != Previous)
	{
		OnSanityMaxChanged.Broadcast(this);
	}
}

void UPlayerSanityComponent::ReportChange(float Delta, bool bLimitReached)
{
	const float Percent = GetSanityPercent();
	const APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	if (Player && Player->IsLocallyControlled())
	{
		SendAnalyticsEvent(TEXT("player_sanity_change"), TEXT("delta"), Delta, TEXT("current_percent"), Percent, TEXT("limit_reached"), bLimitReached);
	}
	if (CurrentSanityState != nullptr)
	{
		CurrentSanityState->NotifySanityChanged(Percent);
	}
	OnSanityChanged.Broadcast(Delta, Percent, bLimitReached, CurrentSanityState);
}

void UPlayerSanityComponent::OwnerDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	// Exact classes: a subclass of either counts as ordinary damage.
	const UClass* Type = DamageEvent.Descriptor.DamageTypeClass.Get();
	if (Type == UCorvainDamageTypeKillZ::StaticClass())
	{
		ModifySanity(UCorvainHelperLibrary::GetRandom(FallFromWorldSanityDelta));
		return;
	}
	// The health component routes these to ModifySanity itself.
	if (Type == UCorvainDamageTypeSanity::StaticClass())
	{
		return;
	}
	// Either one is enough: a hit whose direct source is some other actor still counts as an
	// enemy's when its instigator is one.
	const bool bByEnemy = IsEnemy(DamageEvent.DamageSource.Get()) || IsEnemy(DamageEvent.DamageInstigatorActor.Get());
	ModifySanity(UCorvainHelperLibrary::GetRandom(bByEnemy ? ReceivedEnemyDamageSanityDelta : ReceivedDamageSanityDelta));
}

void UPlayerSanityComponent::OwnerImmobilizedStateChanged(UObject* Enemy, bool bCaught)
{
	// Restarted on both catch and release, so a partly elapsed period never carries over to the
	// next hazard.
	ImmobilizedTime = 0.f;
	CurrentImmobilizingHazard = bCaught ? Enemy : nullptr;
	if (IsValid(CurrentImmobilizingHazard))
	{
		SetComponentTickEnabled(true);
	}
}

void UPlayerSanityComponent::OwnerRevived(UHealthComponent* HealthComp)
{
	OnSanityReset.Broadcast(this);
}

void UPlayerSanityComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// Remembered because ModifySanity can set the flag again: with bAutoResetSanity, falling from
	// 20 to 0 requests another reset. Keeping the tick on after a reset lets the next tick clear
	// that request; switched off here, it would stay pending and block losses.
	const bool bResetting = bResetSanityActive;
	if (bResetting)
	{
		// The request always asks for 0; only a negative speed keeps the flag, and with it the
		// refusal of the loss, for another tick.
		if (CurrentSanityValue + DeltaTime * ResetSpeed >= 0.f)
		{
			bResetSanityActive = false;
		}
		// The flag has to be cleared before this call, or ModifySanity would refuse the loss.
		ModifySanity(-CurrentSanityValue);
	}
	if (!TickImmobilized(DeltaTime) && !bResetting)
	{
		SetComponentTickEnabled(false);
	}
}

bool UPlayerSanityComponent::TickImmobilized(float DeltaTime)
{
	if (!IsValid(CurrentImmobilizingHazard))
	{
		return false;
	}
	ImmobilizedTime += DeltaTime;
	// Looked up by the hazard's exact class, so a subclass needs an entry of its own.
	const FImmobilizedSanityDelta* Entry = ImmobilizedSanityDelta.Find(TSoftClassPtr<UObject>(CurrentImmobilizingHazard->GetClass()));
	if (Entry == nullptr)
	{
		// A hazard without an entry changes nothing: no tick while it holds.
		return false;
	}
	// Frequency is used as a period in seconds. Stopping at 0 or less also keeps the loop below
	// from running forever.
	if (Entry->Frequency <= 0.f || Entry->Frequency > ImmobilizedTime)
	{
		return true;
	}
	float Sum = 0.f;
	// Catches up on every full period: with Frequency 0.5 and 1.2 s collected it rolls twice and
	// keeps 0.2 s. The rolls are summed so that one tick makes a single sanity change.
	while (ImmobilizedTime >= Entry->Frequency)
	{
		ImmobilizedTime -= Entry->Frequency;
		Sum += UCorvainHelperLibrary::GetRandom(Entry->SanityDelta);
	}
	if (Sum != 0.f)
	{
		ModifySanity(Sum);
	}
	return true;
}

void UPlayerSanityComponent::SerializePersistentData(FArchive& Ar)
{
	// A local copy is streamed so that a failed or non-finite load leaves the current value
	// untouched.
	float Streamed = CurrentSanityValue;
	Ar << Streamed;
	if (!Ar.IsLoading())
	{
		return;
	}
	if (Ar.IsError() || !FMath::IsFinite(Streamed))
	{
		UE_LOG(LogPlayerSanity, Warning, TEXT("%s: persistent sanity refused"), *GetNameSafe(GetOwner()));
		return;
	}
	if (Streamed != CurrentSanityValue)
	{
		CurrentSanityValue = Streamed;
		// A zero change is enough to bring the loaded value into range: with a maximum of 100, 150
		// becomes 100 and -5 becomes 0.
		ModifySanity(0.f);
	}
}
