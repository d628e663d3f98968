#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "CorvainInfluxDatabase.generated.h"

// The metrics writer; owned by the game instance.
UCLASS()
class QUILLARK_API UCorvainInfluxDatabase : public UObject
{
	GENERATED_BODY()

public:
	void Initialize();
	void Shutdown();
	void Tick(float DeltaTime);

	bool IsInitialized() const { return bInitialized; }

private:
	bool bInitialized = false;
};
