#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "CorvainPersistentDataComponent.generated.h"

class FArchive;

// Gathers the persistent state of its owner, the owner's child actors and their components.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCorvainPersistentDataComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// Saving writes the number of objects, then per object its class path and the bytes it
	// wrote; loading hands each byte block to the object of the same class path.
	void SerializePersistentData(FArchive& Ar);

	bool IsDataRestored() const { return bDataRestored; }

private:
	void GatherObjects(TArray<UObject*>& OutObjects) const;
	void SaveObjects(FArchive& Ar);
	void LoadObjects(FArchive& Ar);

	bool bDataRestored = false;
};
