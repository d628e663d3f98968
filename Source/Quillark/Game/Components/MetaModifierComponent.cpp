/*
 * Keeps a modifier's state in step over the network and in a serialized record, and decides when a
 * change among the owner's other modifiers makes this one attach again. SerializeState serves both
 * directions: the base part goes first, then the members are copied into an FComponentState, which
 * is written or read through one list of fields. On loading, the values go back to the members
 * only after the version, length and soundness checks. A new saved member therefore needs a field
 * in the struct, an entry in its list and a line in both copy blocks.
 */
#include "Game/Components/MetaModifierComponent.h"

#include "GameFramework/Actor.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Kismet/GameplayStatics.h"
#include "HAL/PlatformTime.h"
#include "Logging/LogRateLimiter.h"
#include "Net/UnrealNetwork.h"
#include "Serialization/Archive.h"

DEFINE_LOG_CATEGORY_STATIC(LogMetaModifierState, Log, All);

namespace
{
	// This class's part of the state record, in record order. Read whole into a copy and taken
	// only when every field is sound, so a damaged record changes nothing.
	struct FComponentState
	{
		int32 ActiveReloadsUntilRemoved = 0;
		int32 DamageCountUntilRemoved = 0;
		int32 BoughtItemsUntilRemoved = 0;
		int32 KeysUsedUntilRemoved = 0;
		int32 KeysCollectedUntilRemoved = 0;
		int32 KillsUntilRemoved = 0;
		int32 BossKillsUntilRemoved = 0;
		float DamageReceivedUntilRemoved = 0.f;
		int32 ItemsCollectedUntilRemoved = 0;
		int32 CriticalHitsUntilRemoved = 0;
		int32 GunUpgradesUntilRemoved = 0;
		float HealthSacrificedUntilRemoved = 0.f;
		float SanityGainedUntilRemoved = 0.f;
		int32 MaxHealthUpgradeAmountUntilRemoved = 0;
		int32 ConsumeItemsUntilRemoved = 0;
		int32 InteractsUntilRemoved = 0;
		int32 PerfectDodgesUntilRemoved = 0;
		int32 SimultaneousKillsUntilRemoved = 0;
		FString SelectedDisabledMetaModifier;
		int32 ModsCollectedUntilRemoved = 0;
		int32 EventAActivationsUntilRemoved = 0;
		int32 EventBActivationsUntilRemoved = 0;
		int32 ExtraLives = 0;
		// The four words of the GUID in the order A, B, C, D; both copy blocks rely on that order.
		uint32 Guid[4] = {0, 0, 0, 0};
		// Flags travel as int32 so that they have a fixed size in the record: written as 1 or 0,
		// and any non-zero value reads back as true.
		int32 bExtraLifeTransform = 0;
		// Rotation X, Y, Z, W; translation X, Y, Z; scale X, Y, Z.
		float Transform[10] = {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 1.f, 1.f};
		uint8 ExtraLifeBiome = 0;
		int32 bExtraLifeObjectComponentRequired = 0;
		float ModifierLifetime = 0.f;
		FString VisualActorDynamicPlacement;
		float ClarityUntilRemoved = 0.f;
		int32 CurrentLowHealthMode = -1;
		int32 CurseConditionOriginalValue = -1;

		// Hands every field to the visitor in a single call, as one parameter pack. Serialize and
		// IsSound both go through it, so a field cannot be read without also being checked.
		template <typename FieldVisitor>
		static void ForEachField(FComponentState& S, FieldVisitor&& Visit)
		{
			// The order here is the record format. Swapping two entries of the same type would
			// still read without an error and put each value in the other's member, and a field
			// left out is neither stored nor checked.
			Visit(S.ActiveReloadsUntilRemoved, S.DamageCountUntilRemoved, S.BoughtItemsUntilRemoved, S.KeysUsedUntilRemoved, S.KeysCollectedUntilRemoved,
				S.KillsUntilRemoved, S.BossKillsUntilRemoved, S.DamageReceivedUntilRemoved, S.ItemsCollectedUntilRemoved, S.CriticalHitsUntilRemoved,
				S.GunUpgradesUntilRemoved, S.HealthSacrificedUntilRemoved, S.SanityGainedUntilRemoved, S.MaxHealthUpgradeAmountUntilRemoved,
				S.ConsumeItemsUntilRemoved, S.InteractsUntilRemoved, S.PerfectDodgesUntilRemoved, S.SimultaneousKillsUntilRemoved, S.SelectedDisabledMetaModifier,
				S.ModsCollectedUntilRemoved, S.EventAActivationsUntilRemoved, S.EventBActivationsUntilRemoved, S.ExtraLives, S.Guid[0], S.Guid[1], S.Guid[2],
				S.Guid[3], S.bExtraLifeTransform, S.Transform[0], S.Transform[1], S.Transform[2], S.Transform[3], S.Transform[4], S.Transform[5],
				S.Transform[6], S.Transform[7], S.Transform[8], S.Transform[9], S.ExtraLifeBiome, S.bExtraLifeObjectComponentRequired, S.ModifierLifetime,
				S.VisualActorDynamicPlacement, S.ClarityUntilRemoved, S.CurrentLowHealthMode, S.CurseConditionOriginalValue);
		}

		void Serialize(FArchive& Ar)
		{
			// The fold expands to Ar << first << second and so on, strictly left to right.
			// FArchive's operator reads or writes depending on the archive, so one expression
			// serves both directions.
			ForEachField(*this, [&Ar](auto&... Fields) { (Ar << ... << Fields); });
		}

		bool IsSound() const
		{
			// The lengths are tested apart from the visitor below, which judges floats only. They
			// are tested while the names are still plain strings, before NameOf turns them into
			// FNames.
			bool bSound = SelectedDisabledMetaModifier.Len() <= UMetaModifierComponent::MaxStateNameLength &&
				VisualActorDynamicPlacement.Len() <= UMetaModifierComponent::MaxStateNameLength;
			// ForEachField takes a mutable reference, hence the const_cast; this visitor only
			// reads. Once one field fails, bSound stays false and the remaining fields are not
			// tested.
			ForEachField(const_cast<FComponentState&>(*this), [&bSound](auto&... Fields) { ((bSound = bSound && IsFiniteField(Fields)), ...); });
			return bSound;
		}

		template <typename FieldType>
		static bool IsFiniteField(const FieldType& Field)
		{
			// The choice is made at compile time, so IsFinite is never instantiated for the string
			// and integer fields, which pass as they are.
			if constexpr (std::is_same_v<FieldType, float>)
			{
				// Refuses NaN and both infinities. A NaN compares false with every number, so a
				// countdown holding one would never test as at or below 0.
				return FMath::IsFinite(Field);
			}
			return true;
		}
	};

	// Inverse of TextOf. An empty name is written as the text None, so that text and an empty
	// string both come back as NAME_None; the FString comparison ignores case.
	FName NameOf(const FString& Text)
	{
		return Text.IsEmpty() || Text == TEXT("None") ? NAME_None : FName(*Text);
	}

	// Names are stored as text because an FName's internal index holds only within one run of the
	// program.
	FString TextOf(FName Name)
	{
		return Name.ToString();
	}

	// One limiter for all components, so a batch of refused records shares a single allowance of
	// warnings instead of logging once per modifier.
	FLogRateLimiter RefusedRecordWarning;
}

UMetaModifierComponent::UMetaModifierComponent()
{
	// Both members are of the same struct type; the index lets code that is handed only the event
	// tell which of the two it has.
	EventA.EventIndex = 0;
	EventB.EventIndex = 1;
}

void UMetaModifierComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	// The base adds its own properties to the list here; without this call they would no longer
	// replicate.
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// Each property marked Replicated or ReplicatedUsing in the header needs its line here.
	// ModifierLifetime, CurrentLowHealthMode and CurseConditionOriginalValue are in the state
	// record but are not replicated.
	DOREPLIFETIME(UMetaModifierComponent, ActiveReloadsUntilRemoved);
	DOREPLIFETIME(UMetaModifierComponent, DamageCountUntilRemoved);
	DOREPLIFETIME(UMetaModifierComponent, BoughtItemsUntilRemoved);
	DOREPLIFETIME(UMetaModifierComponent, KeysUsedUntilRemoved);
	DOREPLIFETIME(UMetaModifierComponent, KeysCollectedUntilRemoved);
	DOREPLIFETIME(UMetaModifierComponent, KillsUntilRemoved);
	DOREPLIFETIME(UMetaModifierComponent, BossKillsUntilRemoved);
	DOREPLIFETIME(UMetaModifierComponent, DamageReceivedUntilRemoved);
	DOREPLIFETIME(UMetaModifierComponent, ItemsCollectedUntilRemoved);
	DOREPLIFETIME(UMetaModifierComponent, CriticalHitsUntilRemoved);
	DOREPLIFETIME(UMetaModifierComponent, GunUpgradesUntilRemoved);
	DOREPLIFETIME(UMetaModifierComponent, HealthSacrificedUntilRemoved);
	DOREPLIFETIME(UMetaModifierComponent, SanityGainedUntilRemoved);
	DOREPLIFETIME(UMetaModifierComponent, MaxHealthUpgradeAmountUntilRemoved);
	DOREPLIFETIME(UMetaModifierComponent, ConsumeItemsUntilRemoved);
	DOREPLIFETIME(UMetaModifierComponent, InteractsUntilRemoved);
	DOREPLIFETIME(UMetaModifierComponent, PerfectDodgesUntilRemoved);
	DOREPLIFETIME(UMetaModifierComponent, SimultaneousKillsUntilRemoved);
	DOREPLIFETIME(UMetaModifierComponent, SelectedDisabledMetaModifier);
	DOREPLIFETIME(UMetaModifierComponent, ModsCollectedUntilRemoved);
	DOREPLIFETIME(UMetaModifierComponent, VisualActorDynamicPlacement);
	// The probability, health, actor and priority of the extra life travel only by replication.
	// The state record leaves them out, so loading one does not touch them.
	DOREPLIFETIME(UMetaModifierComponent, ExtraLifeProbability);
	DOREPLIFETIME(UMetaModifierComponent, ExtraLives);
	DOREPLIFETIME(UMetaModifierComponent, ExtraLifeHealth);
	DOREPLIFETIME(UMetaModifierComponent, bExtraLifeTransform);
	DOREPLIFETIME(UMetaModifierComponent, ExtraLifeTransform);
	DOREPLIFETIME(UMetaModifierComponent, ExtraLifeBiome);
	DOREPLIFETIME(UMetaModifierComponent, ExtraLifeActor);
	DOREPLIFETIME(UMetaModifierComponent, ExtraLifeGuid);
	DOREPLIFETIME(UMetaModifierComponent, ExtraLifePriority);
	DOREPLIFETIME(UMetaModifierComponent, bExtraLifeObjectComponentRequired);
	DOREPLIFETIME(UMetaModifierComponent, EventAActivationsUntilRemoved);
	DOREPLIFETIME(UMetaModifierComponent, EventBActivationsUntilRemoved);
	DOREPLIFETIME(UMetaModifierComponent, ClarityUntilRemoved);
}

void UMetaModifierComponent::NotifyChanged()
{
	BroadcastModifierChanged();
}

void UMetaModifierComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// A modifier that goes with its owner is never detached: its gravity factor leaves the world
	// here.
	ReleaseVisualActor();
	// Runs before Super::EndPlay, while the component is still in play.
	RestoreGravity();
	Super::EndPlay(EndPlayReason);
}

void UMetaModifierComponent::OtherModifiersChanged(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* ModifierComp)
{
	// Attaching can itself change the set of connected modifiers and lead back here; the nested
	// call returns at once. The guard resets the flag on every way out.
	if (bCheckingOtherModifiers)
	{
		return;
	}
	TGuardValue<bool> Guard(bCheckingOtherModifiers, true);
	// Only settings that depend on other modifiers go further. With the defaults
	// (RequiresParasites -1, both curse counts 0) and neither of the two types, the method stops
	// below; RequiresParasites 0 is already a condition and goes on.
	const bool bCountsOthers = RequiresParasites >= 0 || Type == EMetaModifierType::WeaponMod_Neg_Free || Type == EMetaModifierType::WeaponMod_Neg_Free_Shop ||
		MinAcceptableCurseCount > 0 || MaxAcceptableCurseCount > 0;
	if (!bCountsOthers)
	{
		return;
	}
	if (CachedOwnerCharacter == nullptr)
	{
		Attach("UMetaModifierComponent::OtherModifiersChanged", 2024);
		return;
	}
	// Passing false for bBind asks for the answer without binding handlers. Attaching again is
	// left for an answer that differs from the stored one, so an unrelated modifier coming or
	// going costs one check.
	if (CheckOwnerConditions(CachedOwnerCharacter, false) != bPrerequisitesOk)
	{
		Attach("UMetaModifierComponent::OtherModifiersChanged", 2024);
	}
}

// Shared by all replicated removal counters, so it cannot tell which one has just arrived.
void UMetaModifierComponent::OnRep_UntilRemoved()
{
	Super::OnRep_UntilRemoved();
	(void)FString::Printf(TEXT("KeysCollectedUntilRemoved=%d"), KeysCollectedUntilRemoved);
}

// ---- The state record

void UMetaModifierComponent::SerializeState(FArchive& Ar)
{
	// Remembered before the base reads its part, because a fault in the later part of the record
	// is found only after these may have been overwritten.
	const int32 SavedActivations = ActivationsUntilRemoved;
	const int32 SavedConnects = ConnectCounter;
	const int32 SavedDisconnects = DisconnectCounter;
	Super::SerializeState(Ar);
	FComponentState State;
	// The copy is filled in both directions. For saving it is the data to write; for loading, the
	// read below replaces it.
	State.ActiveReloadsUntilRemoved = ActiveReloadsUntilRemoved;
	State.DamageCountUntilRemoved = DamageCountUntilRemoved;
	State.BoughtItemsUntilRemoved = BoughtItemsUntilRemoved;
	State.KeysUsedUntilRemoved = KeysUsedUntilRemoved;
	State.KeysCollectedUntilRemoved = KeysCollectedUntilRemoved;
	State.KillsUntilRemoved = KillsUntilRemoved;
	State.BossKillsUntilRemoved = BossKillsUntilRemoved;
	State.DamageReceivedUntilRemoved = DamageReceivedUntilRemoved;
	State.ItemsCollectedUntilRemoved = ItemsCollectedUntilRemoved;
	State.CriticalHitsUntilRemoved = CriticalHitsUntilRemoved;
	State.GunUpgradesUntilRemoved = GunUpgradesUntilRemoved;
	State.HealthSacrificedUntilRemoved = HealthSacrificedUntilRemoved;
	State.SanityGainedUntilRemoved = SanityGainedUntilRemoved;
	State.MaxHealthUpgradeAmountUntilRemoved = MaxHealthUpgradeAmountUntilRemoved;
	State.ConsumeItemsUntilRemoved = ConsumeItemsUntilRemoved;
	State.InteractsUntilRemoved = InteractsUntilRemoved;
	State.PerfectDodgesUntilRemoved = PerfectDodgesUntilRemoved;
	State.SimultaneousKillsUntilRemoved = SimultaneousKillsUntilRemoved;
	State.SelectedDisabledMetaModifier = TextOf(SelectedDisabledMetaModifier);
	State.ModsCollectedUntilRemoved = ModsCollectedUntilRemoved;
	State.EventAActivationsUntilRemoved = EventAActivationsUntilRemoved;
	State.EventBActivationsUntilRemoved = EventBActivationsUntilRemoved;
	State.ExtraLives = ExtraLives;
	State.Guid[0] = ExtraLifeGuid.A;
	State.Guid[1] = ExtraLifeGuid.B;
	State.Guid[2] = ExtraLifeGuid.C;
	State.Guid[3] = ExtraLifeGuid.D;
	State.bExtraLifeTransform = bExtraLifeTransform ? 1 : 0;
	const FQuat Rotation = ExtraLifeTransform.GetRotation();
	const FVector Translation = ExtraLifeTransform.GetTranslation();
	const FVector Scale = ExtraLifeTransform.GetScale3D();
	// The order must match the one the loading block takes apart: rotation at 0 to 3, translation
	// at 4 to 6, scale at 7 to 9. Where the engine's math types hold doubles, the values are
	// rounded to float here.
	const float Transform[10] = {float(Rotation.X), float(Rotation.Y), float(Rotation.Z), float(Rotation.W), float(Translation.X), float(Translation.Y),
		float(Translation.Z), float(Scale.X), float(Scale.Y), float(Scale.Z)};
	for (int32 Index = 0; Index < 10; ++Index)
	{
		State.Transform[Index] = Transform[Index];
	}
	State.ExtraLifeBiome = static_cast<uint8>(ExtraLifeBiome);
	State.bExtraLifeObjectComponentRequired = bExtraLifeObjectComponentRequired ? 1 : 0;
	State.ModifierLifetime = ModifierLifetime;
	State.VisualActorDynamicPlacement = TextOf(VisualActorDynamicPlacement);
	State.ClarityUntilRemoved = ClarityUntilRemoved;
	State.CurrentLowHealthMode = CurrentLowHealthMode;
	State.CurseConditionOriginalValue = CurseConditionOriginalValue;

	// Saving writes the constant; loading replaces it with the record's own number.
	int32 Version = ComponentStateVersion;
	Ar << Version;
	// With version 7 the method ends here without an error and this class's members keep their
	// values. Version 9 goes on and has its leading fields read as version 8, which works only if
	// later versions append fields at the end.
	if (Version < ComponentStateVersion)
	{
		return;
	}
	State.Serialize(Ar);
	// Saving ends here, so the members are not overwritten with the rounded floats of the copy.
	if (!Ar.IsLoading())
	{
		return;
	}
	// A record of exactly this version must end where its fields do.
	const bool bOversize = Version == ComponentStateVersion && Ar.TotalSize() >= 0 && Ar.Tell() != Ar.TotalSize();
	// IsError catches a record that ran out of data. The size test applies only to archives that
	// know their length, as TotalSize is negative otherwise: a version 8 record of 300 bytes whose
	// fields end at 290 is refused.
	if (Ar.IsError() || bOversize || !State.IsSound())
	{
		ActivationsUntilRemoved = SavedActivations;
		ConnectCounter = SavedConnects;
		DisconnectCounter = SavedDisconnects;
		UE_LOG_RATE_LIMITED(RefusedRecordWarning, FPlatformTime::Seconds(), LogMetaModifierState, TEXT("%s: a state record that is short, oversize or holds a non-finite or over-long value was not read"),
			*CodeName.ToString().Left(128));
		// Marks the archive as failed, which is how the caller learns of the refusal, since the
		// method returns nothing.
		Ar.SetError();
		return;
	}
	// Nothing from here on can refuse the record, so the members change together. A new check
	// belongs above this line, or a failure would leave them half updated.
	ActiveReloadsUntilRemoved = State.ActiveReloadsUntilRemoved;
	DamageCountUntilRemoved = State.DamageCountUntilRemoved;
	BoughtItemsUntilRemoved = State.BoughtItemsUntilRemoved;
	KeysUsedUntilRemoved = State.KeysUsedUntilRemoved;
	KeysCollectedUntilRemoved = State.KeysCollectedUntilRemoved;
	KillsUntilRemoved = State.KillsUntilRemoved;
	BossKillsUntilRemoved = State.BossKillsUntilRemoved;
	DamageReceivedUntilRemoved = State.DamageReceivedUntilRemoved;
	ItemsCollectedUntilRemoved = State.ItemsCollectedUntilRemoved;
	CriticalHitsUntilRemoved = State.CriticalHitsUntilRemoved;
	GunUpgradesUntilRemoved = State.GunUpgradesUntilRemoved;
	HealthSacrificedUntilRemoved = State.HealthSacrificedUntilRemoved;
	SanityGainedUntilRemoved = State.SanityGainedUntilRemoved;
	MaxHealthUpgradeAmountUntilRemoved = State.MaxHealthUpgradeAmountUntilRemoved;
	ConsumeItemsUntilRemoved = State.ConsumeItemsUntilRemoved;
	InteractsUntilRemoved = State.InteractsUntilRemoved;
	PerfectDodgesUntilRemoved = State.PerfectDodgesUntilRemoved;
	SimultaneousKillsUntilRemoved = State.SimultaneousKillsUntilRemoved;
	SelectedDisabledMetaModifier = NameOf(State.SelectedDisabledMetaModifier);
	ModsCollectedUntilRemoved = State.ModsCollectedUntilRemoved;
	EventAActivationsUntilRemoved = State.EventAActivationsUntilRemoved;
	EventBActivationsUntilRemoved = State.EventBActivationsUntilRemoved;
	ExtraLives = State.ExtraLives;
	ExtraLifeGuid = FGuid(State.Guid[0], State.Guid[1], State.Guid[2], State.Guid[3]);
	bExtraLifeTransform = State.bExtraLifeTransform != 0;
	const float* T = State.Transform;
	ExtraLifeTransform = FTransform(FQuat(T[0], T[1], T[2], T[3]), FVector(T[4], T[5], T[6]), FVector(T[7], T[8], T[9]));
	ExtraLifeBiome = static_cast<EBiome>(State.ExtraLifeBiome);
	bExtraLifeObjectComponentRequired = State.bExtraLifeObjectComponentRequired != 0;
	ModifierLifetime = State.ModifierLifetime;
	VisualActorDynamicPlacement = NameOf(State.VisualActorDynamicPlacement);
	ClarityUntilRemoved = State.ClarityUntilRemoved;
	CurrentLowHealthMode = State.CurrentLowHealthMode;
	CurseConditionOriginalValue = State.CurseConditionOriginalValue;
}
