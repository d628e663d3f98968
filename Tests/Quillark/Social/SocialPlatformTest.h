#pragma once

#include "CoreMinimal.h"
#include "Online/OnlineTestInterfaces.h"
#include "Online/OnlineTestPlatform.h"
#include "SocialOnlineTestTypes.h"

#include <gtest/gtest.h>

// A social manager whose platform, for sessions and for everything else, is the host peer of an
// online test platform; the guest peer is the other player. No world.
class FSocialPlatformTest : public ::testing::Test
{
protected:
	virtual void SetUp() override;
	virtual void TearDown() override;

	// Polls the queue and delivers the platform's completions, Frames times.
	void Run(int32 Frames = 6);

	USocialTestManager* Social() const { return Instance->Social(); }
	FOnlineTestPeer& Host() { return Platform->Host(); }
	FOnlineTestPeer& Guest() { return Platform->Guest(); }
	FOnlineTestSessions& HostSessions() { return *Host().GetState().Sessions; }
	FOnlineTestSessions& GuestSessions() { return *Guest().GetState().Sessions; }
	FOnlineTestParty& HostParty() { return *Host().GetState().Party; }
	FOnlineTestParty& GuestParty() { return *Guest().GetState().Party; }

	TUniquePtr<FOnlineTestPlatform> Platform;
	USocialTestGameInstance* Instance = nullptr;

private:
	FName SavedSubsystemName;
	FName SavedSessionSubsystemName;
};
