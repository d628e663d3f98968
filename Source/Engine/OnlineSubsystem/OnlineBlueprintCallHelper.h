#pragma once

#include "CoreMinimal.h"
#include "Online/CoreOnline.h"

class APlayerController;
class IOnlineSubsystem;

// What an online Blueprint node looks up before its call: the default online subsystem and the
// net id of the node's player. Each missing piece posts its Blueprint warning, prefixed with the
// node's function context, so content makers see which node failed and why.
class ONLINESUBSYSTEM_API FOnlineBlueprintCallHelper
{
public:
	// Takes the default subsystem; without one posts "<context> - Invalid or uninitialized
	// OnlineSubsystem".
	explicit FOnlineBlueprintCallHelper(const TCHAR* InFunctionContext);

	// The net id from the controller's player state, into UserID; posts "<context> - Invalid
	// player state" without a player state, "<context> - Cannot map local player to unique net
	// ID" without a valid id.
	void QueryIDFromPlayerController(const APlayerController* PlayerController);
	// Both a subsystem and a net id.
	bool IsValid() const { return OnlineSub != nullptr && UserID.IsValid(); }
	// Posts "<context> - <Message>" as a warning.
	void PostWarning(const TCHAR* Message) const;

	IOnlineSubsystem* OnlineSub = nullptr;
	FUniqueNetIdPtr UserID;

private:
	FString FunctionContext;
};
