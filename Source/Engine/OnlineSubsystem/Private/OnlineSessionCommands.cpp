// Console commands on the default subsystem's game sessions, one "Online:" line each (a search
// one line per session found), for checks of hosts on one machine.

#include "Engine/World.h"
#include "HAL/IConsoleManager.h"
#include "Interfaces/OnlineSessionInterface.h"
#include "OnlineSubsystem.h"
#include "OnlineSubsystemLog.h"

namespace
{
// Reports the missing interface itself, so the commands can just return on null.
TSharedPtr<IOnlineSession> DefaultSessions(const TCHAR* Command)
{
	IOnlineSubsystem* Subsystem = IOnlineSubsystem::Get();
	TSharedPtr<IOnlineSession> Sessions = Subsystem ? Subsystem->GetSessionInterface() : nullptr;
	if (!Sessions)
	{
		UE_LOG(LogOnline, Display, TEXT("Online: %s: the online subsystem %s has no sessions"), Command,
			*IOnlineSubsystem::GetDefaultSubsystemName().ToString());
	}
	return Sessions;
}

FString Describe(const FOnlineSessionSearchResult& Result, IOnlineSession& Sessions)
{
	FString Address;
	// A result whose address cannot be resolved is still listed, with this text in its place.
	if (!Sessions.GetResolvedConnectString(Result, NAME_GamePort, Address))
	{
		Address = TEXT("no address");
	}
	return FString::Printf(TEXT("session %s by %s at %s, %d of %d slots open"), *Result.GetSessionIdStr(), *Result.Session.OwningUserName, *Address,
		Result.Session.NumOpenPublicConnections, Result.Session.SessionSettings.NumPublicConnections);
}

void Create(const TArray<FString>& Args, UWorld* World)
{
	TSharedPtr<IOnlineSession> Sessions = DefaultSessions(TEXT("Online.Sessions.Create"));
	if (!Sessions)
	{
		return;
	}
	const FName SessionName(Args.Num() > 0 ? *Args[0] : TEXT("GameSession"));
	FOnlineSessionSettings Settings;
	// On the null subsystem the host takes one of the two, so a search then prints "1 of 2 slots
	// open".
	Settings.NumPublicConnections = 2;
	Settings.bShouldAdvertise = true;
	Settings.bAllowJoinInProgress = true;
	Settings.bIsLANMatch = true;
	Settings.bAllowInvites = true;
	Settings.Set(SETTING_MAPNAME, World ? World->GetMapName() : FString(), EOnlineDataAdvertisementType::ViaOnlineServiceAndPing);

	// The listener is stored inside the sessions object, so a strong pointer in it would keep that
	// object alive through itself.
	TWeakPtr<IOnlineSession> WeakSessions = Sessions;
	// The lambda needs its own handle, which exists only once the lambda has been added. Sharing
	// the handle lets the captured copy see the value assigned afterwards.
	TSharedRef<FDelegateHandle> Handle = MakeShared<FDelegateHandle>();
	*Handle = Sessions->AddOnCreateSessionCompleteDelegate_Handle(FOnCreateSessionCompleteDelegate::CreateLambda(
		[WeakSessions, Handle, SessionName](FName Name, bool bWasSuccessful) {
			TSharedPtr<IOnlineSession> Pinned = WeakSessions.Pin();
			// Other sessions may complete while this one is pending. Their calls are passed over
			// and the listener stays bound for its own name.
			if (Name != SessionName || !Pinned)
			{
				return;
			}
			// One call is enough: left bound, the listener would print again for a later session
			// of the same name.
			Pinned->ClearOnCreateSessionCompleteDelegate_Handle(*Handle);
			// The session is looked up again even on success, since another listener may already
			// have removed it.
			FNamedOnlineSession* Session = bWasSuccessful ? Pinned->GetNamedSession(Name) : nullptr;
			if (!Session)
			{
				UE_LOG(LogOnline, Display, TEXT("Online: could not create session %s"), *Name.ToString());
				return;
			}
			FString Address;
			// The result is not checked because Address stays empty on failure, which the line
			// below prints as "no address yet". That is normal for a host that is not listening.
			Pinned->GetResolvedConnectString(Name, Address, NAME_GamePort);
			UE_LOG(LogOnline, Display, TEXT("Online: created session %s (%s) at %s"), *Name.ToString(), *Session->GetSessionIdStr(),
				Address.IsEmpty() ? TEXT("no address yet") : *Address);
		}));
	// A refused call fires no completion, so the listener has to be removed here or it would
	// answer for a later attempt.
	if (!Sessions->CreateSession(0, SessionName, Settings))
	{
		Sessions->ClearOnCreateSessionCompleteDelegate_Handle(*Handle);
		UE_LOG(LogOnline, Display, TEXT("Online: could not create session %s"), *SessionName.ToString());
	}
}

void Find(const TArray<FString>& Args, UWorld* World)
{
	TSharedPtr<IOnlineSession> Sessions = DefaultSessions(TEXT("Online.Sessions.Find"));
	if (!Sessions)
	{
		return;
	}
	// Shared with the listener, which keeps it alive and reads the results from it when the search
	// ends.
	TSharedRef<FOnlineSessionSearch> Search = MakeShared<FOnlineSessionSearch>();
	Search->bIsLanQuery = true;
	Search->MaxSearchResults = 100;
	TWeakPtr<IOnlineSession> WeakSessions = Sessions;
	TSharedRef<FDelegateHandle> Handle = MakeShared<FDelegateHandle>();
	*Handle = Sessions->AddOnFindSessionsCompleteDelegate_Handle(FOnFindSessionsCompleteDelegate::CreateLambda(
		[WeakSessions, Handle, Search](bool bWasSuccessful) {
			TSharedPtr<IOnlineSession> Pinned = WeakSessions.Pin();
			if (!Pinned)
			{
				return;
			}
			// This delegate does not say which search ended, so a listener left bound would report
			// later searches with this one's results.
			Pinned->ClearOnFindSessionsCompleteDelegate_Handle(*Handle);
			if (!bWasSuccessful)
			{
				UE_LOG(LogOnline, Display, TEXT("Online: the session search failed"));
				return;
			}
			for (const FOnlineSessionSearchResult& Result : Search->SearchResults)
			{
				UE_LOG(LogOnline, Display, TEXT("Online: found %s"), *Describe(Result, *Pinned));
			}
			if (Search->SearchResults.IsEmpty())
			{
				UE_LOG(LogOnline, Display, TEXT("Online: no sessions found"));
			}
		}));
	// False also when another search is running. Removing the listener keeps that search's end
	// from being printed as this one's.
	if (!Sessions->FindSessions(0, Search))
	{
		Sessions->ClearOnFindSessionsCompleteDelegate_Handle(*Handle);
		UE_LOG(LogOnline, Display, TEXT("Online: could not search for sessions"));
	}
}

void Dump(const TArray<FString>& Args, UWorld* World)
{
	TSharedPtr<IOnlineSession> Sessions = DefaultSessions(TEXT("Online.Sessions.Dump"));
	if (!Sessions)
	{
		return;
	}
	// The count comes from here; the details of each session are left to the subsystem's own dump.
	UE_LOG(LogOnline, Display, TEXT("Online: %d sessions"), Sessions->GetNumSessions());
	Sessions->DumpSessionState();
}

// These statics register the commands when they are constructed at load and remove them when
// destroyed.
FAutoConsoleCommandWithWorldAndArgs CreateCommand(TEXT("Online.Sessions.Create"),
	TEXT("Hosts a game session for two under the given name (GameSession by default), advertised on the LAN."),
	FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&Create));
FAutoConsoleCommandWithWorldAndArgs FindCommand(TEXT("Online.Sessions.Find"),
	TEXT("Searches the LAN for game sessions and prints each one found."), FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&Find));
FAutoConsoleCommandWithWorldAndArgs DumpCommand(TEXT("Online.Sessions.Dump"),
	TEXT("Prints the game sessions of the default online subsystem."), FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&Dump));
}
