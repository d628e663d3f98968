#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "CorvainPersistentDataComponent.generated.h"

class AActor;
class FArchive;

/*
 * Packs the persistent state of its owner and of everything attached to it into one stream (a
 * count, then per carrier its class path and the bytes it wrote) and unpacks it onto a new owner
 * of the same make-up: a player's health and weapons into the next level.
 *
 * The carriers are the objects that implement ICorvainPersistentDataInterface, in the order
 * GatherPersistentDataHolders gives: the owner, then its components in creation order, then its
 * attached actors each followed by its components. Reading hands each entry to the
 * first carrier of that class not served yet, so two identical weapons each get their own data
 * back. An entry for a class the new owner lacks is skipped. The stream is read defensively: a
 * count or length beyond the bytes left stops the read with a warning and leaves the carriers not
 * reached as they are.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCorvainPersistentDataComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UCorvainPersistentDataComponent();

	// Writes the owner's stream when the archive saves, reads it onto the owner otherwise.
	void SerializeOwnerPersistentData(FArchive& Ar);

	bool IsDataRestored() const { return bPersistentDataLoaded; }

	// The holders of persistent data of Root and the actors attached below it (all levels down, or
	// only the direct ones): each actor that implements the interface and each such component.
	// Empty for a missing or dying root.
	static void GatherPersistentDataHolders(AActor* Root, bool bIncludeChildrenOfChildren, TArray<UObject*>& OutHolders);
	// Root first, then what Root holds directly (its components), then the rest; within each
	// group the order is kept.
	static void SortPersistentDataHolders(const AActor* Root, TArray<UObject*>& InOutHolders);

private:
	void GatherCarriers(TArray<UObject*>& OutCarriers) const;
	void SaveCarriers(FArchive& Ar);
	void LoadCarriers(FArchive& Ar);

	bool bPersistentDataLoaded = false;
};
