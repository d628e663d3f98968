#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "CorvainPersistentDataInterface.generated.h"

class FArchive;

UINTERFACE(MinimalAPI)
class QUILLARK_API UCorvainPersistentDataInterface : public UInterface
{
	GENERATED_BODY()
};

// An object of a player character whose state goes with the player to the next level.
class QUILLARK_API ICorvainPersistentDataInterface
{
	GENERATED_BODY()

public:
	// Saving appends the object's state; loading reads back exactly what saving wrote.
	virtual void SerializePersistentData(FArchive& Ar) = 0;
};
