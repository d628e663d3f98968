#pragma once

#include "CoreMinimal.h"
#include "PersistentThingStatistics.h"
#include "UObject/Interface.h"
#include "PersistentNameInterface.generated.h"

UINTERFACE(MinimalAPI)
class QUILLARK_API UPersistentNameInterface : public UInterface
{
	GENERATED_BODY()
};

// A thing that the statistics and the ship log know under a name of its own rather than its
// class's (an artefact by its artefact name, a tower enemy by its base enemy).
class QUILLARK_API IPersistentNameInterface
{
	GENERATED_BODY()

public:
	// None: the class name stands in.
	virtual FName GetPersistentName() const { return NAME_None; }
	virtual EPersistentThingType GetPersistentType() const { return EPersistentThingType::Unknown; }
};
