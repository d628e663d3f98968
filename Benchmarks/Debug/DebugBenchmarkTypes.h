#pragma once

#include "CoreMinimal.h"
#include "Game/Debug/CorvainInfluxDatabase.h"

#include "DebugBenchmarkTypes.generated.h"

// The metrics writer without its transport: a batch is counted and dropped, nothing is sent.
UCLASS()
class UBenchInfluxDatabase : public UCorvainInfluxDatabase
{
	GENERATED_BODY()

public:
	int64 Batches = 0;

protected:
	virtual void Send(const FString& Payload) override { ++Batches; }
};
