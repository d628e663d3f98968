// The social manager's debug page: connection and clarity, session search and joins, the social
// sandbox, the multiplayer authority and the sub-managers' own pages.
#include "Game/Social/CorvainSocialManager.h"

#include "CorvainMultiplayerStatics.h"
#include "Engine/World.h"
#include "Game/Social/SocialCapsuleManager.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Game/Social/SocialGhostManager.h"
#include "Game/Social/SocialPartyManager.h"
#include "Game/Social/SocialPedestalManager.h"
#include "Game/Social/SocialSessionManager.h"
#include "GameFramework/Controller.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "Kismet/GameplayStatics.h"

#include <imgui.h>

namespace
{
	// These three colours carry one meaning across the page: green for the full state, amber for a
	// working but reduced one, red for none.
	const ImVec4 GoodColour(0.3f, 0.9f, 0.3f, 1.0f);
	const ImVec4 WarnColour(0.95f, 0.75f, 0.2f, 1.0f);
	const ImVec4 BadColour(0.95f, 0.3f, 0.3f, 1.0f);
	constexpr float SectionSpace = 20.0f;
	const TCHAR* SandboxMap = TEXT("/Game/Maps/Social/Social_Empty_Sandbox.Social_Empty_Sandbox");
	const FName NAME_Spectating(TEXT("Spectating"));

	// Why a found session cannot be joined, by its join status 1 to 5.
	const char* JoinStatusText(int32 Status)
	{
		// Status counts from 1 while the table counts from 0, so status 3 reads Texts[2], "Not
		// Unlocked Multiplayer". The range test must match the table's five entries, or the index
		// runs past its end. Status 0 means joinable and is handled by the session list before it
		// gets here.
		static const char* Texts[] = {"Wrong Version", "In Editor", "Not Unlocked Multiplayer", "Not In Joinable Area", "Not In Lobby Device"};
		return Status >= 1 && Status <= 5 ? Texts[Status - 1] : "Unknown";
	}

	// Controller must not be null. The flags are set on the player state when there is one, and
	// the controller's own state changes either way.
	void SetSpectator(APlayerController* Controller, bool bSpectator)
	{
		if (APlayerState* State = Controller->PlayerState)
		{
			State->SetIsSpectator(bSpectator);
			State->SetIsOnlyASpectator(bSpectator);
		}
		Controller->ChangeState(bSpectator ? NAME_Spectating : AController::NAME_Playing);
	}
}

// Draws the whole page anew each frame: menu on the left, the chosen page on the right. Buttons
// only change stored state such as ImguiPage, and DoImguiContents reads it later in the same
// frame, so a click shows its page at once.
void UCorvainSocialManager::DoImgui()
{
	ImGui::Text("Social & Multiplayer");
	ImGui::Separator();
	ImGui::Columns(2, "MainColumns", true);
	ImGui::SetColumnWidth(0, 300.0f);
	ImGui::Dummy(ImVec2(0.0f, 5.0f));
	DoImguiConnection();
	DoImguiJoin();
	ImGui::Dummy(ImVec2(0.0f, SectionSpace));
	if (ImGui::Button("Load Social Sandbox", ImVec2(-1.0f, 0.0f)))
	{
		// The travel is absolute with empty options, so nothing from the current level's URL is
		// carried over.
		UGameplayStatics::OpenLevel(this, FName(SandboxMap), true, FString());
	}
	ImGui::Dummy(ImVec2(0.0f, SectionSpace));
	const struct
	{
		const char* Label;
		ImguiPageType Page;
	} Pages[] = {{"View Challenges", Challenges}, {"View Ghosts", Ghosts}, {"View Pedestals", Pedestals}, {"View Capsules", Capsules}, {"View Sessions", Sessions}, {"View Parties", Parties}};
	for (const auto& Entry : Pages)
	{
		if (ImGui::Button(Entry.Label, ImVec2(-1.0f, 0.0f)))
		{
			ChangeImguiPage(Entry.Page);
		}
	}
	ImGui::Dummy(ImVec2(0.0f, SectionSpace));
	DoImguiAuthority();
	ImGui::NextColumn();
	// A zero size lets the child take what is left of the right column. Being its own window, it
	// can hold the session list's five columns without disturbing the two outer ones.
	ImGui::BeginChild("SocialContents", ImVec2(0.0f, 0.0f));
	DoImguiContents();
	ImGui::EndChild();
	// Back to one column, or whatever is drawn after this page in the same window would land in
	// its columns.
	ImGui::Columns(1);
}

void UCorvainSocialManager::DoImguiConnection()
{
	ImGui::Text("Connection Status: ");
	ImGui::SameLine();
	if (!bConnectedToServers)
	{
		ImGui::TextColored(BadColour, "Disconnected");
	}
	else
	{
		// Amber covers the middle case: the servers are reached but multiplayer features are not
		// available.
		ImGui::TextColored(bMultiplayerFeaturesAvailable ? GoodColour : WarnColour, bMultiplayerFeaturesAvailable ? "Connected" : "Connected (No MP)");
	}
	ImGui::Checkbox("Connection should always fail?", &bDebugConnectionAlwaysFails);
	if (ImGui::Button("Toggle Connection", ImVec2(-1.0f, 0.0f)))
	{
		// Casting both calls to void gives the two branches of the conditional one type, whatever
		// the calls return.
		bConnectedToServers ? static_cast<void>(Disconnect()) : static_cast<void>(Connect(true, false));
	}
	ImGui::Text("Clarity");
	ImGui::SameLine();
	ImGui::PushItemWidth(-1.0f);
	// The slider writes through a pointer, so it works on a local copy; the manager's value
	// changes only through SetClarity, on a frame where the slider moved.
	float Clarity = GetClarity();
	if (ImGui::SliderFloat("##ClaritySlider", &Clarity, SocialTweakables::MinClarity.Get(), SocialTweakables::MaxClarity.Get(), "%.3f"))
	{
		// The fraction is dropped, not rounded: dragging to 3.9 stores 3.
		SetClarity(FMath::TruncToFloat(Clarity));
	}
	ImGui::PopItemWidth();
}

void UCorvainSocialManager::DoImguiJoin()
{
	ImGui::Dummy(ImVec2(0.0f, SectionSpace));
	if (ImGui::Button("Browse LAN Games"))
	{
		// Changing the page also clears an earlier "Join game failed", which would otherwise hide
		// the new search.
		ChangeImguiPage(SessionSearch);
		Debug_FindSessions();
	}
	ImGui::PushStyleColor(ImGuiCol_Text, WarnColour);
	ImGui::TextWrapped("Join by IP bypasses all the normal connection and loading flow, *DO NOT* log any bugs you find if you use this at any point, its for debugging only.");
	ImGui::PopStyleColor();
	// The button stands first in the test so that it is drawn even without a session manager; a
	// click then does nothing.
	if (ImGui::Button("Join IP") && SessionManager != nullptr)
	{
		// The last byte is forced to zero so that the conversion below stops inside the buffer
		// whatever was typed.
		DebugJoinAddress[DebugJoinAddressSize - 1] = '\0';
		SessionManager->JoinIP(FString(UTF8_TO_TCHAR(DebugJoinAddress)));
	}
	ImGui::SameLine();
	ImGui::PushItemWidth(-1.0f);
	ImGui::InputText("##JoinIPAddress", DebugJoinAddress, DebugJoinAddressSize);
	ImGui::PopItemWidth();
}

// Draws nothing on a multiplayer client, so the authority can be switched only from the host or a
// standalone game.
void UCorvainSocialManager::DoImguiAuthority()
{
	if (UCorvainMultiplayerStatics::IsMultiplayerClient(this))
	{
		return;
	}
	// Read once, so the label shown and the value the button inverts are the same.
	const bool bClient = SocialTweakables::ClientAuthority.Get();
	ImGui::Text("Player Authority: ");
	ImGui::SameLine();
	ImGui::TextColored(bClient ? GoodColour : WarnColour, bClient ? "Client" : "Server");
	if (ImGui::Button("Toggle Authority", ImVec2(-1.0f, 0.0f)))
	{
		SocialTweakables::ClientAuthority.GetMutable() = !bClient;
	}
}

// Draws the page held in ImguiPage. A page whose manager is missing, or a value without a case,
// leaves the right column empty.
void UCorvainSocialManager::DoImguiContents()
{
	switch (ImguiPage)
	{
	case SessionSearch: DoImguiSessionSearch(); break;
	case Challenges: if (ChallengeManager != nullptr) { ChallengeManager->DoImgui(); } break;
	case Ghosts: if (GhostManager != nullptr) { GhostManager->DoImgui(); } break;
	case Pedestals: if (PedestalManager != nullptr) { PedestalManager->DoImgui(); } break;
	case Capsules: if (CapsuleManager != nullptr) { CapsuleManager->DoImgui(); } break;
	case Sessions: if (SessionManager != nullptr) { SessionManager->DoImgui(); } break;
	case Parties: if (PartyManager != nullptr) { PartyManager->DoImgui(); } break;
	default: break;
	}
}

// Shows one of three things: a failed join, a running search, or the results, tested in that
// order. The early returns come before the five columns are opened, so no exit leaves them open.
void UCorvainSocialManager::DoImguiSessionSearch()
{
	if (bImguiJoinFailed)
	{
		ImGui::Text("Join game failed");
		return;
	}
	if (bDebugSearchingSessions)
	{
		ImGui::Text("Searching for games ...");
		return;
	}
	ImGui::Columns(5, "SessionColumns");
	// There must be as many headings as columns, and each row below also steps five times, so that
	// every row starts again in the first column.
	for (const char* Heading : {"Session Id", "Username", "Map", "Ping (ms)", "Actions"})
	{
		ImGui::Text("%s", Heading);
		ImGui::NextColumn();
	}
	ImGui::Separator();
	for (const FSocialSessionResult& Session : DebugSessions)
	{
		ImGui::Text("%s", TCHAR_TO_UTF8(*Session.SessionId));
		ImGui::NextColumn();
		ImGui::Text("%s", TCHAR_TO_UTF8(*Session.Username));
		ImGui::NextColumn();
		ImGui::Text("%s", TCHAR_TO_UTF8(*Session.MapName));
		ImGui::NextColumn();
		ImGui::Text("%d", Session.PingInMs);
		ImGui::NextColumn();
		if (Session.JoinStatus != 0)
		{
			ImGui::Text("%s", JoinStatusText(Session.JoinStatus));
		}
		else
		{
			// ImGui tells widgets apart by their label, and every row's button reads "Join Game".
			// The session id on the ID stack keeps them distinct; the pop below must match this
			// push.
			ImGui::PushID(TCHAR_TO_UTF8(*FString::Printf(TEXT("JoinButton_%s"), *Session.SessionId)));
			if (ImGui::Button("Join Game"))
			{
				Debug_JoinGameSession(Session);
			}
			ImGui::PopID();
		}
		ImGui::NextColumn();
	}
	ImGui::Columns(1);
}

// The one place that switches pages. Pressing the button of the page already shown still clears
// the join failure.
void UCorvainSocialManager::ChangeImguiPage(ImguiPageType Page)
{
	ImguiPage = Page;
	bImguiJoinFailed = false;
}

void UCorvainSocialManager::Debug_FindSessions()
{
	if (SessionManager == nullptr)
	{
		return;
	}
	// Set before the request starts, so a search that completes at once can still clear it.
	bDebugSearchingSessions = true;
	// The callbacks can run after this manager is gone, so they hold it weakly and test it before
	// each use.
	TWeakObjectPtr<UCorvainSocialManager> Weak(this);
	SessionManager->FindSessions()
		.OnSuccess([Weak](const FSocialFindSessionsResult& Result) {
			if (Weak.IsValid())
			{
				Weak->DebugSessions = Result.Sessions;
			}
		})
		.OnComplete([Weak] {
			if (Weak.IsValid())
			{
				Weak->bDebugSearchingSessions = false;
			}
		});
}

// Only failure is handled here; a successful join needs nothing from the debug page.
void UCorvainSocialManager::Debug_JoinGameSession(const FSocialSessionResult& Session)
{
	if (SessionManager == nullptr)
	{
		return;
	}
	TWeakObjectPtr<UCorvainSocialManager> Weak(this);
	SessionManager->JoinSession(Session).OnFailure([Weak] {
		if (Weak.IsValid())
		{
			Weak->ImguiGameJoinFailed();
		}
	});
}

// Swaps one spectator with one playing player. Only the server has a game mode, so on a client
// this does nothing.
void UCorvainSocialManager::Debug_SwitchSpectatorsAbout()
{
	const UWorld* World = GetWorld();
	AGameModeBase* GameMode = World != nullptr ? World->GetAuthGameMode() : nullptr;
	FPlayerSlot* Spectator = nullptr;
	FPlayerSlot* Playing = nullptr;
	// Walks from the last slot to the first and keeps the first match of each kind, skipping slots
	// whose controller is gone. With slots playing, spectator, playing, spectator, it picks slot 3
	// as spectator and slot 2 as playing.
	for (int32 Index = PlayerSlots.Num() - 1; Index >= 0; --Index)
	{
		FPlayerSlot& Slot = PlayerSlots[Index];
		// A reference to whichever pointer this slot could fill, so one line serves both roles.
		// Both point into PlayerSlots, which must not be resized until the swap is done.
		FPlayerSlot*& Found = Slot.bIsSpectator ? Spectator : Playing;
		Found = Found == nullptr && Slot.Controller.IsValid() ? &Slot : Found;
	}
	if (GameMode == nullptr || Spectator == nullptr || Playing == nullptr)
	{
		return;
	}
	Spectator->bIsSpectator = false;
	Playing->bIsSpectator = true;
	// The states change before the restarts because the engine's default RestartPlayer looks at
	// the spectator-only flag when deciding whether to give a player a pawn.
	SetSpectator(Spectator->Controller.Get(), false);
	SetSpectator(Playing->Controller.Get(), true);
	GameMode->RestartPlayer(Spectator->Controller.Get());
	GameMode->RestartPlayer(Playing->Controller.Get());
}
