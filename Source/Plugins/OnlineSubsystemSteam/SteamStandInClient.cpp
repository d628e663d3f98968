#include "SteamStandInClient.h"

#include "HAL/FileManager.h"
#include "LAN/LanBeaconPacket.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "OnlineSubsystemLog.h"

#include <random>

FSteamStandInClient* FSteamStandInClient::Active = nullptr;

namespace
{
	constexpr int32 MaxUserLines = 256;

	FString MakePrintable(const FString& Text, int32 MaxBytes)
	{
		FString Result = Text.Left(MaxBytes);
		for (int32 Index = 0; Index < Result.Len(); ++Index)
		{
			if (Result[Index] < 0x20 || Result[Index] > 0x7E)
			{
				Result[Index] = TEXT('?');
			}
		}
		return Result;
	}

	uint64 MakeRandomId()
	{
		std::random_device Device;
		// The individual-account range of the platform's ids: a fixed high part, a random low one.
		return (uint64(0x01100001u) << 32) | (uint64(Device()) & 0xffffffffu);
	}

	bool SameRichPresence(const TArray<TPair<FString, FString>>& A, const TArray<TPair<FString, FString>>& B)
	{
		if (A.Num() != B.Num())
		{
			return false;
		}
		for (int32 Index = 0; Index < A.Num(); ++Index)
		{
			if (A[Index].Key != B[Index].Key || A[Index].Value != B[Index].Value)
			{
				return false;
			}
		}
		return true;
	}
}

FSteamStandInClient::FSteamStandInClient(const FOptions& InOptions)
	: Options(InOptions)
{
	Options.Persona = MakePrintable(Options.Persona.IsEmpty() ? FString(TEXT("Player")) : Options.Persona, SteamPeer::MaxPersonaBytes);
	std::random_device Device;
	for (uint8& Byte : AuthToken)
	{
		Byte = static_cast<uint8>(Device());
	}
	Own.Persona = Options.Persona;
	Own.AppId = Options.AppId;
	Own.State = 0;
	LoadUser();
	Own.SteamId = SteamId;
	if (!Options.Directory.IsEmpty())
	{
		Stats.Load(FPaths::Combine(Options.Directory, TEXT("Stats.json")));
	}
}

FSteamStandInClient::~FSteamStandInClient()
{
	if (Active == this)
	{
		Active = nullptr;
	}
}

bool FSteamStandInClient::Start()
{
	if (!Beacon.InitHost(Options.BeaconPort, Options.BeaconPortCount))
	{
		UE_LOG(LogOnline, Warning, TEXT("Steam: no free beacon port in %d..%d: no friends will be seen"), Options.BeaconPort,
			Options.BeaconPort + Options.BeaconPortCount - 1);
	}
	bLoggedIn = true;
	UE_LOG(LogOnline, Log, TEXT("Steam: logged in as %s (%llu), beacon port %d"), *Options.Persona, static_cast<unsigned long long>(SteamId), Beacon.GetBoundPort());
	return Beacon.IsOpen();
}

void FSteamStandInClient::LoadUser()
{
	if (Options.Directory.IsEmpty())
	{
		SteamId = MakeRandomId();
		return;
	}
	// One line a persona: "<id> <persona>".
	const FString Filename = FPaths::Combine(Options.Directory, TEXT("User.ini"));
	TArray<FString> Lines;
	if (IFileManager::Get().FileExists(*Filename))
	{
		FFileHelper::LoadFileToStringArray(Lines, *Filename);
	}
	if (Lines.Num() > MaxUserLines)
	{
		Lines.SetNum(MaxUserLines);
	}
	for (const FString& Line : Lines)
	{
		FString IdText;
		FString Persona;
		if (Line.Split(TEXT(" "), &IdText, &Persona) && Persona == Options.Persona && IdText.IsNumeric())
		{
			SteamId = FCString::Strtoui64(*IdText, nullptr, 10);
		}
	}
	if (SteamId != 0)
	{
		return;
	}
	SteamId = MakeRandomId();
	Lines.Add(FString::Printf(TEXT("%llu %s"), static_cast<unsigned long long>(SteamId), *Options.Persona));
	if (!FFileHelper::SaveStringToFile(FString::Join(Lines, TEXT("\n")) + TEXT("\n"), *Filename))
	{
		UE_LOG(LogOnline, Warning, TEXT("Steam: could not keep the user's id in %s"), *Filename);
	}
}

FString FSteamStandInClient::GetAuthTokenText() const
{
	FString Text;
	for (uint8 Byte : AuthToken)
	{
		Text += FString::Printf(TEXT("%02x"), Byte);
	}
	return Text;
}

void FSteamStandInClient::SetLoggedIn(bool bInLoggedIn)
{
	Calls.Add(FString::Printf(TEXT("SetLoggedIn %d"), bInLoggedIn ? 1 : 0));
	if (bLoggedIn == bInLoggedIn)
	{
		return;
	}
	bLoggedIn = bInLoggedIn;
	UE_LOG(LogOnline, Log, TEXT("Steam: %s"), bLoggedIn ? TEXT("logged in") : TEXT("logged out"));
	if (OnLoginChanged)
	{
		OnLoginChanged(bLoggedIn);
	}
}

void FSteamStandInClient::Tick(float DeltaSeconds)
{
	Now += FMath::Max(0.f, DeltaSeconds);
	if (!Beacon.IsOpen())
	{
		return;
	}
	Poll();
	// A presence that changes every frame would spend a friend's datagram budget and crowd out
	// its invitations: changes go out at most every MinPresenceInterval.
	const bool bChangeDue = bPresenceDirty && Now - LastPresenceSent >= MinPresenceInterval;
	if (bLoggedIn && (bChangeDue || LastPresenceSent < 0.0 || Now - LastPresenceSent >= PresencePeriod))
	{
		SendPresence();
	}
	ExpireFriends();
}

void FSteamStandInClient::Poll()
{
	for (int32 Read = 0; Read < MaxDatagramsPerFrame; ++Read)
	{
		int32 Bytes = 0;
		uint32 FromIp = 0;
		int32 FromPort = 0;
		if (!Beacon.Receive(Buffer, sizeof(Buffer), Bytes, FromIp, FromPort))
		{
			return;
		}
		if (FromIp == LanBeacon::LoopbackIp && FromPort != Beacon.GetBoundPort())
		{
			HandleDatagram(Buffer, Bytes, FromPort);
		}
	}
}

void FSteamStandInClient::HandleDatagram(const uint8* Data, int32 Size, int32 FromPort)
{
	SteamPeer::EKind Kind = SteamPeer::EKind::Presence;
	uint64 SenderId = 0;
	const SteamPeer::EError Error = SteamPeer::ReadHeader(Data, Size, Kind, SenderId);
	if (Error != SteamPeer::EError::Ok || SenderId == SteamId || SenderId == 0)
	{
		Drop(Error != SteamPeer::EError::Ok ? Error : SteamPeer::EError::BadString);
		return;
	}
	FPeer* Peer = FindPeer(SenderId);
	if (Peer != nullptr && Peer->Port != FromPort && Now - Peer->LastHeard <= FriendTimeout)
	{
		// Another socket speaking for a friend that is still there: not that friend.
		Drop(SteamPeer::EError::WrongSender);
		return;
	}
	if (Peer != nullptr && !Charge(*Peer, false))
	{
		Drop(SteamPeer::EError::RateLimited);
		return;
	}
	if (Kind == SteamPeer::EKind::Presence)
	{
		HandlePresence(Data, Size, FromPort);
	}
	else if (Peer == nullptr || Now - Peer->LastHeard > FriendTimeout)
	{
		Drop(SteamPeer::EError::NotAFriend);
	}
	else if (SteamPeer::IsPartyKind(Kind))
	{
		HandlePartyMessage(Data, Size, *Peer);
	}
	else
	{
		HandleInvite(Data, Size, *Peer);
	}
}

void FSteamStandInClient::HandlePartyMessage(const uint8* Data, int32 Size, FPeer& From)
{
	SteamPeer::FPartyMessage Message;
	SteamPeer::EError Error = SteamPeer::ReadPartyMessage(Data, Size, Message);
	if (Error == SteamPeer::EError::Ok && Message.ToId != SteamId)
	{
		Error = SteamPeer::EError::NotAFriend;
	}
	if (Error == SteamPeer::EError::Ok && Message.Kind == SteamPeer::EKind::PartyInvite && !Charge(From, true))
	{
		Error = SteamPeer::EError::RateLimited;
	}
	if (Error != SteamPeer::EError::Ok)
	{
		Drop(Error);
		return;
	}
	Calls.Add(FString::Printf(TEXT("PartyMessage %u from %llu party %s"), static_cast<uint32>(Message.Kind), static_cast<unsigned long long>(From.SteamId), *Message.PartyId));
	if (OnPartyMessage)
	{
		OnPartyMessage(From, Message);
	}
}

bool FSteamStandInClient::SendPartyMessage(const SteamPeer::FPartyMessage& Message)
{
	const FPeer* Friend = FindFriend(Message.ToId);
	SteamPeer::FPartyMessage Sent = Message;
	Sent.FromId = SteamId;
	TArray<uint8> Packet;
	Calls.Add(FString::Printf(TEXT("SendPartyMessage %u to %llu party %s"), static_cast<uint32>(Message.Kind), static_cast<unsigned long long>(Message.ToId), *Message.PartyId));
	return Friend != nullptr && bLoggedIn && SteamPeer::WritePartyMessage(Sent, Packet) && Beacon.SendTo(Packet.GetData(), Packet.Num(), LanBeacon::LoopbackIp, Friend->Port);
}

void FSteamStandInClient::HandlePresence(const uint8* Data, int32 Size, int32 FromPort)
{
	const SteamPeer::EError Error = SteamPeer::ReadPresence(Data, Size, Received);
	if (Error != SteamPeer::EError::Ok)
	{
		Drop(Error);
		return;
	}
	FPeer* Peer = FindPeer(Received.SteamId);
	const bool bNewFriend = Peer == nullptr || Now - Peer->LastHeard > FriendTimeout;
	if (Peer == nullptr)
	{
		if (Peers.Num() >= MaxPeers)
		{
			Drop(SteamPeer::EError::RateLimited);
			return;
		}
		Peer = &Peers.AddDefaulted_GetRef();
		Peer->SteamId = Received.SteamId;
		Peer->WindowStart = Now;
		Peer->WindowDatagrams = 1;
	}
	if (Peer->Persona != Received.Persona)
	{
		Peer->Persona = Received.Persona;
	}
	if (Peer->Status != Received.Status)
	{
		Peer->Status = Received.Status;
	}
	if (!SameRichPresence(Peer->RichPresence, Received.RichPresence))
	{
		Peer->RichPresence = Received.RichPresence;
	}
	Peer->AppId = Received.AppId;
	Peer->State = Received.State;
	Peer->Port = FromPort;
	Peer->LastHeard = Now;
	if (!Peer->bAnnounced)
	{
		Peer->bAnnounced = true;
		UE_LOG(LogOnline, Display, TEXT("Steam: friend %s online%s"), *Peer->Persona, Peer->AppId == Options.AppId ? TEXT(", playing this game") : TEXT(""));
	}
	// A friend just heard of may be sent an invitation at once, and would drop it as a stranger's
	// until our next periodic presence: it hears of us first, on the same socket and so in order.
	if (bNewFriend && bLoggedIn)
	{
		SendPresence();
	}
}

void FSteamStandInClient::HandleInvite(const uint8* Data, int32 Size, FPeer& From)
{
	SteamPeer::FSessionInvite Invite;
	SteamPeer::EError Error = SteamPeer::ReadInvite(Data, Size, Invite);
	if (Error == SteamPeer::EError::Ok && Invite.ToId != SteamId)
	{
		Error = SteamPeer::EError::NotAFriend;
	}
	if (Error == SteamPeer::EError::Ok && !Charge(From, true))
	{
		Error = SteamPeer::EError::RateLimited;
	}
	if (Error != SteamPeer::EError::Ok)
	{
		Drop(Error);
		return;
	}
	const bool bJoined = Invite.Kind == SteamPeer::EKind::SessionJoined;
	Calls.Add(FString::Printf(TEXT("%s %llu %s %d"), bJoined ? TEXT("SessionJoinedReceived") : TEXT("InviteReceived"), static_cast<unsigned long long>(From.SteamId),
		*Invite.SessionId, Invite.GamePort));
	UE_LOG(LogOnline, Display, TEXT("Steam: %s %s session %s"), *From.Persona, bJoined ? TEXT("joined your") : TEXT("invites you to"), *Invite.SessionId);
	if (OnInviteReceived)
	{
		OnInviteReceived(From, Invite);
	}
}

FSteamStandInClient::FPeer* FSteamStandInClient::FindPeer(uint64 Id)
{
	return Peers.FindByPredicate([Id](const FPeer& Peer) { return Peer.SteamId == Id; });
}

bool FSteamStandInClient::Charge(FPeer& Peer, bool bInvite)
{
	if (Now - Peer.WindowStart >= 1.0)
	{
		Peer.WindowStart = Now;
		Peer.WindowDatagrams = 0;
		Peer.WindowInvites = 0;
	}
	int32& Count = bInvite ? Peer.WindowInvites : Peer.WindowDatagrams;
	const int32 Limit = bInvite ? MaxInvitesPerSecondPerPeer : MaxDatagramsPerSecondPerPeer;
	if (Count >= Limit)
	{
		return false;
	}
	++Count;
	return true;
}

void FSteamStandInClient::Drop(SteamPeer::EError Reason)
{
	++Dropped[static_cast<int32>(Reason)];
	UE_LOG_RATE_LIMITED(DropWarning, Now, LogOnline, TEXT("Steam: a peer's datagram dropped (%s)"), SteamPeer::LexToString(Reason));
}

void FSteamStandInClient::SendPresence()
{
	if (bPresenceDirty || PresencePacket.IsEmpty())
	{
		if (!SteamPeer::WritePresence(Own, PresencePacket))
		{
			UE_LOG(LogOnline, Warning, TEXT("Steam: this user's presence passes a bound and is not sent"));
		}
		bPresenceDirty = false;
	}
	LastPresenceSent = Now;
	if (PresencePacket.IsEmpty())
	{
		return;
	}
	for (int32 Port = Options.BeaconPort; Port < Options.BeaconPort + Options.BeaconPortCount; ++Port)
	{
		if (Port != Beacon.GetBoundPort())
		{
			Beacon.SendTo(PresencePacket.GetData(), PresencePacket.Num(), LanBeacon::LoopbackIp, Port);
		}
	}
}

void FSteamStandInClient::ExpireFriends()
{
	for (int32 Index = Peers.Num() - 1; Index >= 0; --Index)
	{
		if (Now - Peers[Index].LastHeard > FriendTimeout)
		{
			if (Peers[Index].bAnnounced)
			{
				UE_LOG(LogOnline, Display, TEXT("Steam: friend %s offline"), *Peers[Index].Persona);
			}
			Peers.RemoveAt(Index, 1, false);
		}
	}
}

void FSteamStandInClient::GetFriends(TArray<const FPeer*>& OutFriends) const
{
	OutFriends.Reset();
	for (const FPeer& Peer : Peers)
	{
		if (Now - Peer.LastHeard <= FriendTimeout)
		{
			OutFriends.Add(&Peer);
		}
	}
}

const FSteamStandInClient::FPeer* FSteamStandInClient::FindFriend(uint64 Id) const
{
	const FPeer* Peer = Peers.FindByPredicate([Id](const FPeer& Candidate) { return Candidate.SteamId == Id; });
	return Peer != nullptr && Now - Peer->LastHeard <= FriendTimeout ? Peer : nullptr;
}

void FSteamStandInClient::SetStatus(uint8 State, const FString& Status)
{
	const FString Printable = MakePrintable(Status, SteamPeer::MaxStatusBytes);
	Calls.Add(FString::Printf(TEXT("SetStatus %u %s"), State, *Printable));
	if (Own.State != State || Own.Status != Printable)
	{
		Own.State = State;
		Own.Status = Printable;
		bPresenceDirty = true;
	}
}

bool FSteamStandInClient::SetRichPresence(const FString& Key, const FString& Value)
{
	Calls.Add(FString::Printf(TEXT("SetRichPresence %s %s"), *Key, *Value));
	if (Key.IsEmpty() || Key.Len() > SteamPeer::MaxKeyBytes || Value.Len() > SteamPeer::MaxValueBytes || !SteamPeer::IsPrintable(Key)
		|| !SteamPeer::IsPrintable(Value))
	{
		return false;
	}
	const int32 Index = Own.RichPresence.IndexOfByPredicate([&Key](const TPair<FString, FString>& Pair) { return Pair.Key == Key; });
	if (Value.IsEmpty())
	{
		// An empty value removes the key, as the platform's call does.
		if (Index != INDEX_NONE)
		{
			Own.RichPresence.RemoveAt(Index);
			bPresenceDirty = true;
		}
		return true;
	}
	if (Index == INDEX_NONE)
	{
		if (Own.RichPresence.Num() >= SteamPeer::MaxPresenceKeys)
		{
			return false;
		}
		Own.RichPresence.Emplace(Key, Value);
		bPresenceDirty = true;
	}
	else if (Own.RichPresence[Index].Value != Value)
	{
		Own.RichPresence[Index].Value = Value;
		bPresenceDirty = true;
	}
	return true;
}

void FSteamStandInClient::ClearRichPresence()
{
	Calls.Add(TEXT("ClearRichPresence"));
	bPresenceDirty |= !Own.RichPresence.IsEmpty();
	Own.RichPresence.Reset();
}

bool FSteamStandInClient::SendSessionInvite(uint64 FriendId, const FString& SessionId, int32 GamePort, SteamPeer::EKind Kind)
{
	Calls.Add(FString::Printf(TEXT("%s %llu %s %d"), Kind == SteamPeer::EKind::SessionJoined ? TEXT("SendSessionJoined") : TEXT("SendSessionInvite"),
		static_cast<unsigned long long>(FriendId), *SessionId, GamePort));
	const FPeer* Friend = FindFriend(FriendId);
	TArray<uint8> Packet;
	SteamPeer::FSessionInvite Invite;
	Invite.Kind = Kind;
	Invite.FromId = SteamId;
	Invite.ToId = FriendId;
	Invite.SessionId = SessionId;
	Invite.GamePort = GamePort;
	return Friend != nullptr && bLoggedIn && SteamPeer::WriteInvite(Invite, Packet) && Beacon.SendTo(Packet.GetData(), Packet.Num(), LanBeacon::LoopbackIp, Friend->Port);
}

void FSteamStandInClient::Dump(TArray<FString>& OutLines) const
{
	OutLines.Add(FString::Printf(TEXT("Steam: user %s (%llu), %s, app %u, beacon port %d"), *Options.Persona, static_cast<unsigned long long>(SteamId),
		bLoggedIn ? TEXT("logged in") : TEXT("logged out"), Options.AppId, Beacon.GetBoundPort()));
	OutLines.Add(FString::Printf(TEXT("Steam: presence state %u \"%s\""), Own.State, *Own.Status));
	for (const TPair<FString, FString>& Pair : Own.RichPresence)
	{
		OutLines.Add(FString::Printf(TEXT("Steam: rich presence %s=%s"), *Pair.Key, *Pair.Value));
	}
	TArray<const FPeer*> Friends;
	GetFriends(Friends);
	for (const FPeer* Friend : Friends)
	{
		OutLines.Add(FString::Printf(TEXT("Steam: friend %s (%llu)%s, \"%s\", %d rich presence keys"), *Friend->Persona,
			static_cast<unsigned long long>(Friend->SteamId), Friend->AppId == Options.AppId ? TEXT(" playing this game") : TEXT(""), *Friend->Status,
			Friend->RichPresence.Num()));
	}
	for (const auto& Pair : Stats.GetAchievements())
	{
		OutLines.Add(FString::Printf(TEXT("Steam: achievement %s %s"), *Pair.Key, Pair.Value ? TEXT("achieved") : TEXT("not achieved")));
	}
	for (const auto& Pair : Stats.GetStats())
	{
		OutLines.Add(FString::Printf(TEXT("Steam: stat %s = %d"), *Pair.Key, Pair.Value));
	}
}
