#pragma once

#include "CoreMinimal.h"
#include "HttpFwd.h"
#include "Modules/ModuleInterface.h"
#include "Modules/ModuleManager.h"

namespace Nimbrel
{
class FAuthInterface;
class FConfigInterface;
class FObjectInterface;
class FLeaderboardInterface;
class FAccumulatorInterface;
class FMailboxInterface;
class FVivoxInterface;
class FCapsuleInterface;
}

// The online-services plug-in as the game sees it: the module owns one interface per service
// and hands out shared pointers to them. Callers keep a pointer only for the duration of a call.
class NIMBREL_API INimbrelModuleInterface : public IModuleInterface
{
public:
	// The loaded module; loads it when it is not loaded yet (fatal when it is missing).
	static INimbrelModuleInterface& Get()
	{
		return FModuleManager::LoadModuleChecked<INimbrelModuleInterface>(TEXT("Nimbrel"));
	}

	virtual TSharedPtr<Nimbrel::FAuthInterface, ESPMode::ThreadSafe> GetAuthInterface() const = 0;
	virtual TSharedPtr<Nimbrel::FConfigInterface, ESPMode::ThreadSafe> GetConfigInterface() const = 0;
	virtual TSharedPtr<Nimbrel::FObjectInterface, ESPMode::ThreadSafe> GetObjectInterface() const = 0;
	virtual TSharedPtr<Nimbrel::FLeaderboardInterface, ESPMode::ThreadSafe> GetLeaderboardInterface() const = 0;
	virtual TSharedPtr<Nimbrel::FAccumulatorInterface, ESPMode::ThreadSafe> GetAccumulatorInterface() const = 0;
	virtual TSharedPtr<Nimbrel::FMailboxInterface, ESPMode::ThreadSafe> GetMailboxInterface() const = 0;
	virtual TSharedPtr<Nimbrel::FVivoxInterface, ESPMode::ThreadSafe> GetVivoxInterface() const = 0;
	// The shared recharging stores (capsules); after the seven services the game was made with.
	virtual TSharedPtr<Nimbrel::FCapsuleInterface, ESPMode::ThreadSafe> GetCapsuleInterface() const = 0;

	// Sets "Authorization: Bearer <session token>" when a sign-in has given a token.
	virtual bool ApplyAuthorizationHeader(const FHttpRequestRef& Request) const = 0;
};
