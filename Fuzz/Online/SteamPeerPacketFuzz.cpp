/*
 * The header's kind selects one of three decoders: presence, party message or session invite.
 * Input that a decoder refuses ends the run quietly, since refusal is a valid outcome. Once a
 * message has been accepted, a failed write, a failed second read or a differing compared field
 * aborts, which the fuzzer reports as a crash.
 */
#include "CoreMinimal.h"
#include "SteamPeerPacket.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

/*
 * Reads outside bytes as a Steam stand-in peer's datagram. What reads must be within the bounds,
 * write again and read back the same.
 */
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	// Longer inputs are cut rather than skipped: 5000 bytes are read as their first 4096.
	const int32 Count = static_cast<int32>(Size > 4096 ? 4096 : Size);
	SteamPeer::EKind Kind = SteamPeer::EKind::Presence;
	uint64 Sender = 0;
	if (SteamPeer::ReadHeader(Data, Count, Kind, Sender) != SteamPeer::EError::Ok)
	{
		return 0;
	}
	TArray<uint8> Written;
	if (Kind == SteamPeer::EKind::Presence)
	{
		SteamPeer::FPresence Presence;
		if (SteamPeer::ReadPresence(Data, Count, Presence) != SteamPeer::EError::Ok)
		{
			return 0;
		}
		SteamPeer::FPresence Again;
		// The order matters: || stops at the first true test, so Written is filled before it is
		// read, and Again is compared only after a successful read. Rich presence is compared by
		// number of entries, not by content.
		if (Presence.Persona.Len() > SteamPeer::MaxPersonaBytes || Presence.RichPresence.Num() > SteamPeer::MaxPresenceKeys
			|| !SteamPeer::WritePresence(Presence, Written) || SteamPeer::ReadPresence(Written.GetData(), Written.Num(), Again) != SteamPeer::EError::Ok
			|| Again.Persona != Presence.Persona || Again.Status != Presence.Status || Again.RichPresence.Num() != Presence.RichPresence.Num())
		{
			std::abort();
		}
		return 0;
	}
	if (SteamPeer::IsPartyKind(Kind))
	{
		SteamPeer::FPartyMessage Message;
		if (SteamPeer::ReadPartyMessage(Data, Count, Message) != SteamPeer::EError::Ok)
		{
			return 0;
		}
		SteamPeer::FPartyMessage Again;
		// Kind is compared too, because several kinds may share this one message layout.
		if (Message.Values.Num() > SteamPeer::MaxPartyValues || !SteamPeer::WritePartyMessage(Message, Written)
			|| SteamPeer::ReadPartyMessage(Written.GetData(), Written.Num(), Again) != SteamPeer::EError::Ok || Again.PartyId != Message.PartyId
			|| Again.Values.Num() != Message.Values.Num() || Again.Kind != Message.Kind)
		{
			std::abort();
		}
		return 0;
	}
	// Every kind that is neither presence nor a party kind is read as an invite.
	SteamPeer::FSessionInvite Invite;
	if (SteamPeer::ReadInvite(Data, Count, Invite) != SteamPeer::EError::Ok)
	{
		return 0;
	}
	SteamPeer::FSessionInvite Again;
	if (!SteamPeer::WriteInvite(Invite, Written) || SteamPeer::ReadInvite(Written.GetData(), Written.Num(), Again) != SteamPeer::EError::Ok
		|| Again.SessionId != Invite.SessionId || Again.GamePort != Invite.GamePort || Again.Kind != Invite.Kind)
	{
		std::abort();
	}
	return 0;
}
