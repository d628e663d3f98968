#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "CorvainPersistentDataComponent.generated.h"

class FArchive;

/*
 * Packs the persistent state of its owner and of everything attached to it into one stream (a
 * count, then per carrier its class path and the bytes it wrote) and unpacks it onto a new owner
 * of the same make-up: a player's health and weapons into the next level.
 *
 * The carriers are the objects that implement ICorvainPersistentDataInterface, in a fixed order:
 * the owner, then its components in creation order, then its attached actors depth first (each
 * actor, then its components, then the actors attached to it). Reading hands each entry to the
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

private:
	void GatherCarriers(TArray<UObject*>& OutCarriers) const;
	void SaveCarriers(FArchive& Ar);
	void LoadCarriers(FArchive& Ar);

	bool bPersistentDataLoaded = false;
};
