#pragma once

#include "CoreMinimal.h"
#include "Online/CoreOnline.h"
#include "OnlineKeyValuePair.h"

class APlayerController;
class IOnlineGameActivity;

// What the three game-activity nodes share before their one call: the platform's activity
// interface and the player's net id, each missing piece posted as the node's Blueprint warning.
struct QUILLARK_API FGameActivityCall
{
	// The interface, or null (with its warning) when the subsystem, the player's id or the
	// interface is missing; OutUserId is the player's id when the interface is answered.
	static TSharedPtr<IOnlineGameActivity> Find(const TCHAR* FunctionContext, const APlayerController* PlayerController, FUniqueNetIdPtr& OutUserId);
	// The node's parameters keyed as the interface takes them.
	static TMap<FName, FVariantData> ToPlatformParams(const TMap<FString, FVariantData>& EventParams);
};
