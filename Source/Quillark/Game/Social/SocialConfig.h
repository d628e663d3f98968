#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SocialConfig.generated.h"

// The social layer's configuration.
UCLASS(Config = Game)
class QUILLARK_API USocialConfig : public UObject
{
	GENERATED_BODY()

public:
	// The subsystem used for the platform, and the one used for sessions; both become "Null"
	// when the platform is not available.
	static FName OnlineSubSystemName;
	static FName OnlineSubSystemForSessionName;
};
