#pragma once

#include "CoreMinimal.h"
#include "ZRNScreenWidget.h"
#include "JoiningInviteScreen.generated.h"

class UCorvainSocialManager;

/*
 * Shown while the game joins the session of an accepted invite. It leaves
 * as soon as no join activity remains; when an error screen covered it, it leaves once that
 * screen closes, restarting the run when the error screen was the network-error one (the join
 * left the game in no state to go on). Content derives it; the class itself stays pushable, as
 * the screens that wait on it are tested with it.
 */
UCLASS(Blueprintable)
class QUILLARK_API UJoiningInviteScreen : public UZRNScreenWidget
{
	GENERATED_BODY()

public:
	UJoiningInviteScreen();

	// Connecting, a pending invite, joining a party, a game join or a connection to a host.
	static bool IsJoinActive(const UCorvainSocialManager& Social);

	virtual bool DelayTick(float DeltaTime) override;

protected:
	virtual void NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry) override;
	virtual void NativeExitScreen(const FZRNScreenEntry& Entry) override;
	// Notes the screen on top while covered: the stack hands the enter call this screen's own
	// entry, not the one that was on top before.
	virtual void NativeTickScreen(float DeltaTime, bool bTopmost) override;

	bool bWasCovered = false;

private:
	UPROPERTY(Transient)
	UClass* CoveringClass = nullptr;
};
