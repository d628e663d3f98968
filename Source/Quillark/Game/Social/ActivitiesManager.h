#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ActivitiesManager.generated.h"

// The platform's activities and achievements; one per game instance.
UCLASS(Blueprintable)
class QUILLARK_API UActivitiesManager : public UObject
{
	GENERATED_BODY()

public:
	virtual void Initialize();
	virtual void Update(float DeltaTime);

	bool IsInitialized() const { return bInitialized; }

private:
	bool bInitialized = false;
};
