#pragma once

#include "CoreMinimal.h"
#include "Game/Debug/CorvainInfluxDatabase.h"
#include "Interfaces/IHttpResponse.h"

#include "DebugTestTypes.generated.h"

// The metrics writer with its transport replaced: batches are kept, and requests complete only
// when the test says so.
UCLASS()
class UTestInfluxDatabase : public UCorvainInfluxDatabase
{
	GENERATED_BODY()

public:
	TArray<FString> SentBatches;

	void CompleteOne() { HandlePostEventCompleted(nullptr, nullptr, false); }

protected:
	virtual void Send(const FString& Payload) override
	{
		++RequestsInFlight;
		SentBatches.Add(Payload);
	}
};
