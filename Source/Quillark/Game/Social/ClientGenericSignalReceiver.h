#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "ClientGenericSignalReceiver.generated.h"

UINTERFACE(MinimalAPI)
class QUILLARK_API UClientGenericSignalReceiver : public UInterface
{
	GENERATED_BODY()
};

// An object whose host copy a client tells of something only the client's machine sees (the end
// of an animation), through its relay (AServerRelay::ServerSendGenericSignalFromClient).
class QUILLARK_API IClientGenericSignalReceiver
{
	GENERATED_BODY()

public:
	// The host hears Value from the object's owning client; false when the object does not take
	// that signal now (it is dropped and the relay logs it).
	virtual bool ReceiveGenericSignal(const FString& Value) = 0;
};
