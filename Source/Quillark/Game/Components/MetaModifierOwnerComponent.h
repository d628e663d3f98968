#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Components/MetaModifierTypes.h"
#include "Logging/LogRateLimiter.h"
#include "MetaModifierOwnerComponent.generated.h"

class UMetaModifierBaseComponent;
class UMetaModifierOwnerComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FMetaModifierRemovedSignature, UMetaModifierOwnerComponent*, OwnerComp, FName, CodeName);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FMetaModifierAddedSignature, UMetaModifierBaseComponent*, MetaModifier);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FMetaModifierCanSpawnSignature, UMetaModifierOwnerComponent*, OwnerComp, FName, MetaModifierName);

// The meta-modifiers a character owns. New ones are spawned by the server only.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UMetaModifierOwnerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UMetaModifierOwnerComponent();

	// The owner's meta-modifier components.
	TArray<UMetaModifierBaseComponent*> GetMetaModifiers() const;

	// The first of them with that code name; none for None or no match.
	UMetaModifierBaseComponent* FindMetaModifier(FName CodeName) const;

	// Asks the server to spawn the modifier on the owner.
	void SpawnMetaModifier(FName CodeName);
	// The modifier of that name, else a spawn request and a second look: null on a client,
	// where the request has not been carried out yet.
	UMetaModifierBaseComponent* GetOrSpawnMetaModifier(FName CodeName);

	// A weighted draw among the definitions of that type the owner does not hold yet, each by
	// its "SpawnWeight" (challenge types and permanent curses by 1; others without a positive
	// weight never), spawned through Server_SpawnMetaModifier. Nothing without a candidate.
	UFUNCTION(BlueprintCallable, Category = "MetaModifier")
	void SpawnRandomMetaModifier(EMetaModifierType MetaModifierType);

	// Spawns a meta-modifier component of that code name (its type from its definition) and
	// connects it; nothing for None, a name the owner already has, a name without a definition
	// (logged: the owning client may send any name) or a spawn a listener of OnCanSpawnModifier
	// rejects.
	UFUNCTION(Server, Reliable)
	void Server_SpawnMetaModifier(FName CodeName);
	void Server_SpawnMetaModifier_Implementation(FName CodeName);

	// A suspended run's modifier made again on the server: made by its code name as
	// Server_SpawnMetaModifier makes it, then its saved values read back from Blob. Null, with
	// nothing left behind, for a name without a definition, one the owner holds, a refused spawn
	// or bytes that do not read back.
	UMetaModifierBaseComponent* SpawnSavedMetaModifier(FName CodeName, TArrayView<const uint8> Blob);

	// Destroys every held modifier (without OnModifierRemoved: the owner is being refilled).
	void DestroyAllMetaModifiers();

	// While false, spawned modifiers are not announced through OnModifierAdded (a suspended
	// run's modifiers coming back are no new gains).
	bool bNotifyModifierSpawns = true;

	// Takes over a modifier a pickup hands out: a copy of it, of its class and with its values,
	// joins the owner, unless the owner holds one of that code name already. Server only.
	void CopyMetaModifierSubclassProperties(const UMetaModifierBaseComponent* Source);

	// A new unregistered modifier of the class on the owner; null for a class that is none.
	UMetaModifierBaseComponent* CreateMetaModifierComponent(UClass* Class);

	// Destroys the held modifier of that name and then tells OnModifierRemoved; nothing without one.
	void DestroyMetaModifier(FName CodeName);

	// Refuses the spawn being asked about in OnCanSpawnModifier; nothing outside it.
	UFUNCTION(BlueprintCallable, Category = "MetaModifier")
	void RejectSpawnModifier();

	// Raised on the server before a modifier is spawned; a listener may refuse it.
	UPROPERTY(BlueprintAssignable, Category = "MetaModifier")
	FMetaModifierCanSpawnSignature OnCanSpawnModifier;

	// Raised for a modifier that is to go; listeners remove it.
	UPROPERTY(BlueprintAssignable, Category = "MetaModifier")
	FMetaModifierRemovedSignature OnModifierRemoved;

	// A meta-modifier joined the owner.
	UPROPERTY(BlueprintAssignable, Category = "MetaModifier")
	FMetaModifierAddedSignature OnModifierAdded;

private:
	// The spawn of a defined modifier; Blob, when not empty, is read into it before it registers.
	UMetaModifierBaseComponent* SpawnDefinedMetaModifier(FName CodeName, TArrayView<const uint8> Blob);

	// Set while OnCanSpawnModifier is raised: whether a listener refused the spawn.
	bool bAskingCanSpawn = false;
	bool bSpawnRejected = false;
	// Host: a client's spawns of modifiers no definition names, logged at most once a second.
	FLogRateLimiter UndefinedModifierWarning;
};
