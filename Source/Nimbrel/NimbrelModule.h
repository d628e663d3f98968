#pragma once

#include "CoreMinimal.h"
#include "INimbrelModuleInterface.h"

class NIMBREL_API FNimbrelModule : public INimbrelModuleInterface
{
public:
	FNimbrelModule() = default;
	virtual ~FNimbrelModule() override;

	virtual void StartupModule() override;
	virtual void PreUnloadCallback() override {}
	virtual void PostLoadCallback() override {}
	virtual void ShutdownModule() override {}
	virtual bool SupportsDynamicReloading() override { return true; }
	virtual bool SupportsAutomaticShutdown() override { return true; }
	virtual bool IsGameModule() const override { return false; }

	virtual TSharedPtr<Nimbrel::FAuthInterface, ESPMode::ThreadSafe> GetAuthInterface() const override { return Auth; }
	virtual TSharedPtr<Nimbrel::FConfigInterface, ESPMode::ThreadSafe> GetConfigInterface() const override { return Config; }
	virtual TSharedPtr<Nimbrel::FObjectInterface, ESPMode::ThreadSafe> GetObjectInterface() const override { return Objects; }
	virtual TSharedPtr<Nimbrel::FLeaderboardInterface, ESPMode::ThreadSafe> GetLeaderboardInterface() const override { return Leaderboards; }
	virtual TSharedPtr<Nimbrel::FAccumulatorInterface, ESPMode::ThreadSafe> GetAccumulatorInterface() const override { return Accumulators; }
	virtual TSharedPtr<Nimbrel::FMailboxInterface, ESPMode::ThreadSafe> GetMailboxInterface() const override { return Mailboxes; }
	virtual TSharedPtr<Nimbrel::FVivoxInterface, ESPMode::ThreadSafe> GetVivoxInterface() const override { return Vivox; }
	virtual TSharedPtr<Nimbrel::FCapsuleInterface, ESPMode::ThreadSafe> GetCapsuleInterface() const override { return Capsules; }

	virtual bool ApplyAuthorizationHeader(const FHttpRequestRef& Request) const override;

private:
	TSharedPtr<Nimbrel::FAuthInterface, ESPMode::ThreadSafe> Auth;
	TSharedPtr<Nimbrel::FConfigInterface, ESPMode::ThreadSafe> Config;
	TSharedPtr<Nimbrel::FObjectInterface, ESPMode::ThreadSafe> Objects;
	TSharedPtr<Nimbrel::FLeaderboardInterface, ESPMode::ThreadSafe> Leaderboards;
	TSharedPtr<Nimbrel::FAccumulatorInterface, ESPMode::ThreadSafe> Accumulators;
	TSharedPtr<Nimbrel::FCapsuleInterface, ESPMode::ThreadSafe> Capsules;
	TSharedPtr<Nimbrel::FMailboxInterface, ESPMode::ThreadSafe> Mailboxes;
	TSharedPtr<Nimbrel::FVivoxInterface, ESPMode::ThreadSafe> Vivox;
};
