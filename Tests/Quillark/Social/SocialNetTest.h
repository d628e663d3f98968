#pragma once

#include "CoreMinimal.h"
#include "Net/NetPairTest.h"
#include "SocialOnlineTestTypes.h"

class UZRNScreenManager;

// A host and a client of the game's own mode and instances, each with the test social manager
// and the test error screen; the match runs. Frame steps the worlds, then each instance's online
// tick, as the game instance's tick would.
class FSocialNetTest : public FNetPairTest
{
protected:
	virtual void ConfigureNetPair(FNetPairOptions& InOptions) override;
	virtual void SetUp() override;

	void Frame(int32 Frames = 1);
	// Frames until Predicate holds; false when it still fails after MaxFrames.
	bool FrameUntil(TFunctionRef<bool()> Predicate, int32 MaxFrames = 600);
	void FrameFor(float Seconds);

	USocialTestGameInstance* HostInstance() const { return static_cast<USocialTestGameInstance*>(ServerGameInstance); }
	USocialTestGameInstance* ClientInstance() const { return static_cast<USocialTestGameInstance*>(ClientGameInstance); }
	USocialTestManager* HostSocial() const { return HostInstance()->Social(); }
	USocialTestManager* ClientSocial() const { return ClientInstance()->Social(); }
	static UZRNScreenManager* Screens(UWorld* World);
	// The newest error screen on the world's stack, or null; and how many screens it holds.
	static UNetworkErrorTutorialWidget* ErrorScreen(UWorld* World);
	static int32 NumScreens(UWorld* World);
};
