#pragma once

#include "CoreMinimal.h"
#include "Game/Components/MetaModifierContainerComponent.h"
#include "Game/Components/MetaModifierSelection.h"
#include "Game/Components/MetaModifierTypes.h"
#include "Logging/LogRateLimiter.h"
#include "MetaModifierOwnerComponent.generated.h"

class UMetaModifierBaseComponent;
class UMetaModifierComponent;
class UMetaModifierOwnerComponent;
struct FMetaModifierDefinition;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FMetaModifierOwnerModifierSignature, UMetaModifierOwnerComponent*, Comp, FName, MetaModifierName);

/*
 * The meta-modifiers a character owns: every request to give the character one ends in the
 * reliable server call Server_SpawnMetaModifier, which makes it on the host from its definition
 * with a seed; it reaches the clients as a replicated component of the character. The owner
 * holds every meta-modifier component of its actor, in the actor's component order.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UMetaModifierOwnerComponent : public UMetaModifierContainerComponent, public IMetaModifierSelectionContext
{
	GENERATED_BODY()

public:
	UMetaModifierOwnerComponent();

	virtual void GetMetaModifiersInternal(TArray<UMetaModifierBaseComponent*>& OutMetaModifiers) const override;

	// ---- Virtual slots, in this order

	virtual void Client_MetaModifierChanged_Implementation(FName MetaModifierName, float ModifierLifetime);
	virtual void Client_MetaModifierRemoved_Implementation(FName MetaModifierName);
	virtual void Client_MetaModifierAdded_Implementation(FName MetaModifierName);
	virtual bool Server_SpawnMetaModifierOfClass_Validate(TSubclassOf<UMetaModifierBaseComponent> MetaModifierClass) { return true; }
	virtual void Server_SpawnMetaModifierOfClass_Implementation(TSubclassOf<UMetaModifierBaseComponent> MetaModifierClass);
	virtual bool Server_SpawnMetaModifier_Validate(FName CodeName, const TArray<uint8>& Data, const FMetaModifierSpawnParams& Params) { return true; }
	virtual void Server_SpawnMetaModifier_Implementation(FName CodeName, const TArray<uint8>& Data, const FMetaModifierSpawnParams& Params);

	// ---- Spawning

	UFUNCTION(BlueprintCallable, Category = "MetaModifier")
	void SpawnMetaModifier(FName CodeName);
	void SpawnMetaModifier(FName CodeName, const FMetaModifierSpawnParams& Params, const TArray<uint8>& Data);
	UFUNCTION(BlueprintCallable, Category = "MetaModifier")
	void SpawnMetaModifierOfClass(TSubclassOf<UMetaModifierBaseComponent> MetaModifierClass);

	// Makes the defined modifier: combo switch, veto, definition, temporary buff, create, seed,
	// spawn arguments, state bytes, register. From a client only a defined name, no bytes and
	// finite params, at most MaxClientSpawnsPerSecond a second.
	UFUNCTION(Server, Reliable, WithValidation)
	void Server_SpawnMetaModifier(FName CodeName, const TArray<uint8>& Data, const FMetaModifierSpawnParams& Params);
	// Makes a modifier of a concrete meta-modifier class, known by its path name.
	UFUNCTION(Server, Reliable, WithValidation)
	void Server_SpawnMetaModifierOfClass(TSubclassOf<UMetaModifierBaseComponent> MetaModifierClass);

	UFUNCTION(Client, Reliable)
	void Client_MetaModifierAdded(FName MetaModifierName);
	UFUNCTION(Client, Reliable)
	void Client_MetaModifierRemoved(FName MetaModifierName);
	UFUNCTION(Client, Reliable)
	void Client_MetaModifierChanged(FName MetaModifierName, float ModifierLifetime);

	// Refuses the spawn being asked about in OnCanSpawnModifier.
	UFUNCTION(BlueprintCallable, Category = "MetaModifier")
	void RejectSpawnModifier();

	// Destroys every held modifier.
	UFUNCTION(BlueprintCallable, Category = "MetaModifier")
	void DestroyAllMetaModifiers();

	// The modifier of that name, else a spawn request and a second look: null on a client,
	// where the request has not been carried out yet.
	UMetaModifierBaseComponent* GetOrSpawnMetaModifier(FName CodeName);
	// A new unregistered transient modifier of the class on the owning actor; null for a class
	// that is no (concrete) meta-modifier class.
	UMetaModifierBaseComponent* CreateMetaModifierComponent(UClass* Class);
	// A registered copy of the template, of its class and with its values, known by the
	// template's code name (by its own path name when the template has none). Nothing for a
	// null or dying template, or one whose code name the owner holds already.
	void CopyMetaModifierSubclassProperties(const UMetaModifierBaseComponent* Template);
	// Destroys the held modifier of that name; nothing without one.
	void DestroyMetaModifier(FName CodeName);

	// ---- Random selection and acceptance

	// Whether the defined modifier may be given (not strict); false for a name without one.
	UFUNCTION(BlueprintCallable, Category = "MetaModifier")
	bool IsAcceptableModifier(FName ModifierName);
	// A weighted draw of that type among what the owner would accept; None without a candidate.
	UFUNCTION(BlueprintCallable, Category = "MetaModifier")
	FName SelectRandomMetaModifier(EMetaModifierType MetaModifierType);
	// The same draw, spawned through Server_SpawnMetaModifier; a curse tied to a carrier marks
	// it, so that carrier no longer weights or ties its curses. Nothing without a candidate.
	UFUNCTION(BlueprintCallable, Category = "MetaModifier")
	void SpawnRandomMetaModifier(EMetaModifierType MetaModifierType);
	// Why the definition may not be given to this character; bStrict only for an artefact
	// pickup deciding on a collect (a "benign" parasite then conflicts too).
	EMetaModifierRejection GetModifierRejection(const FMetaModifierDefinition* Definition, bool bStrict);
	// Pair every use: the outermost Begin takes a snapshot of what is held, which every
	// question until the matching End answers from.
	void BeginSelectionCache();
	void EndSelectionCache();

	virtual void CommitSelection(FName CodeName) override;
	virtual UMetaModifierBaseComponent* FindHeldModifier(FName CodeName) const override;
	virtual bool HoldsModifier(FName CodeName) const override;
	virtual bool MatchesCurseParts(const FMetaModifierDefinition& Definition) const override;
	virtual bool IsAcceptable(const FMetaModifierDefinition& Definition) override;
	// On the host: replaces each held curse or parasite of Type whose part types match SrcType1
	// and SrcType2 (None: any) by the definition with the same parts and the part types DstType1
	// and DstType2 (None: its own), carrying its state record over. Nothing for other types.
	void ComboModSwitch(EMetaModifierType Type, FName SrcType1, FName SrcType2, FName DstType1, FName DstType2);

	// ---- Parasites

	// The five body places a parasite takes, in their fixed order.
	static const TArray<FName>& GetParasitePlacements();
	// Stores the place of a parasite being made: its definition's "ParasitePlacement" when no
	// held parasite has it, else a random free place, else a random one of all five.
	void PlaceParasite(UMetaModifierComponent& Parasite, const FMetaModifierDefinition& Definition) const;

	// ---- Shared with the modifiers' life cycle

	// The definition's spawn arguments applied with the seed, in order. An argument that would
	// set an object or pointer property, or a number that is not finite, is skipped: content is
	// outside input.
	static void ApplySpawnArgs(UObject& Target, const FMetaModifierDefinition& Definition, uint32 Seed);
	// Copies from Template to Target every property Target's class declares below StopClass,
	// except CodeName and the transient ones (run-time state, bindings).
	static void CopyPropertiesBeyond(const UObject& Template, UObject& Target, const UClass* StopClass);
	// OnModifierAdded / OnModifierRemoved from a modifier's life cycle.
	void NotifyModifierAdded(FName MetaModifierName);
	void NotifyModifierRemoved(FName MetaModifierName);
	// Whether a Server_DestroyComponent running now may remove the modifier: the host's own call
	// always; a client's only for a modifier of its own character that is no curse or parasite.
	bool AcceptsRemoteDestroy(const UMetaModifierBaseComponent& Modifier);

	// ---- Reflected fields

	UPROPERTY(BlueprintAssignable, Category = "MetaModifier")
	FMetaModifierOwnerModifierSignature OnModifierAdded;
	UPROPERTY(BlueprintAssignable, Category = "MetaModifier")
	FMetaModifierOwnerModifierSignature OnModifierRemoved;
	// Raised on the host before a modifier is made; a listener may call RejectSpawnModifier.
	UPROPERTY(BlueprintAssignable, Category = "MetaModifier")
	FMetaModifierOwnerModifierSignature OnCanSpawnModifier;

	UPROPERTY(Transient, Instanced)
	TArray<UMetaModifierBaseComponent*> ExistingMods;

	// ---- Native fields

	bool bSpawnRejected = false;
	// While false, held modifiers spawn no children (a restore).
	bool bAllowChildSpawns = true;
	// The selection snapshot: the game's tags and the held ModTags; "MetaModDisabled" and the
	// held ModBlockedTags; the held types and code names; the curse parts, "Small" unless a
	// held modifier overrides them (the last in ExistingMods order wins).
	TSet<FName> ActiveTags;
	TSet<FName> BlockedTags;
	TSet<EMetaModifierType> HeldTypes;
	TSet<FName> HeldCodeNames;
	FName CurseEffectType;
	FName CurseConditionType;
	// The definition of each of ExistingMods, null where the registry has none: a draw asks the
	// held conflicts of every candidate.
	TArray<FMetaModifierDefinitionPtr> HeldDefinitions;
	int32 SelectionCacheDepth = 0;
	// While false, modifiers joining are not announced through OnModifierAdded (a suspended run's
	// modifiers coming back are no new gains).
	bool bNotifyModifierSpawns = true;

	static constexpr int32 MaxClientSpawnsPerSecond = 10;

private:
	// The name the combo switch of a connected modifier turns Requested into, or Requested.
	FName ApplyComboSwitch(FName Requested) const;
	// Keeps a held non-stackable temporary buff of the definition instead of making a second
	// one, resetting its lifetime; answers whether it did.
	bool RefreshTemporaryBuff(const FMetaModifierDefinition& Definition);
	// Whether the call running now came from a client whose request may go on; logs a refusal.
	bool AcceptsClientSpawn(FName CodeName, const TArray<uint8>& Data, const FMetaModifierSpawnParams& Params);
	bool AcceptsClientClassSpawn(const UClass* Class);
	void LogRefusal(const TCHAR* Call, const FString& Why);
	// Reads saved bytes into a made modifier: a state record, or an older resume point's whole
	// object in the tagged form; false only for such an object that does not read back.
	static bool RestoreState(UMetaModifierBaseComponent& Modifier, const TArray<uint8>& Data);
	static bool IsTaggedObjectForm(TArrayView<const uint8> Data);
	void RebuildSelectionCache();
	// The curse parts Held ask for: "Small" and "Small" unless a held modifier overrides them
	// (the last in Held's order wins).
	static void FindCurseParts(TArrayView<UMetaModifierBaseComponent* const> Held, FName& OutEffect, FName& OutCondition);
	// Steps of GetModifierRejection on the snapshot.
	bool IsBlockedByTags(const FMetaModifierDefinition& Definition) const;
	bool WouldOverfillArtefactSlots(const FMetaModifierDefinition& Definition) const;
	EMetaModifierRejection GetHeldConflict(const FMetaModifierDefinition& Definition, bool bStrict) const;
	// Registers a made modifier, its code name (and RepData's) its path name.
	void RegisterByPathName(UMetaModifierBaseComponent& Modifier);

	bool bAskingCanSpawn = false;
	// The client spawns of the current second, for the rate limit.
	double ClientSpawnWindowStart = -1.0;
	int32 ClientSpawnsInWindow = 0;
	FLogRateLimiter RefusedCallWarning;
};
