// The handshake: a client's stateless cookie exchange, then Hello, encryption, Welcome and Join.
#include "Engine/NetDriver.h"

#include "Engine/ActorChannel.h"
#include "Engine/GameInstance.h"
#include "Engine/Level.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameSession.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Logging/LogRateLimiter.h"
#include "Net/NetLog.h"
#include "Net/NetworkDelegates.h"
#include "Net/RepLayout.h"
#include "Private/Net/NetPacketArchive.h"
#include "Private/Net/NetPacketLink.h"
#include "Private/Net/NetPropertySerializer.h"
#include "Private/Net/RepStateBlock.h"
#include "Private/Net/StatelessConnectHandler.h"
#include "UObject/Class.h"
#include "UObject/Function.h"
#include "UObject/Package.h"
#include "UObject/Property.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// The longest options text a Join may carry: 1024 still passes, 1025 makes the message
	// Malformed.
	constexpr int32 MaxJoinOptionsLength = 1024;
	// Applies on both sides: to the length of the token in a client's Hello, and to the byte count
	// of the server's public key in EncryptionAck.
	constexpr int32 MaxEncryptionTokenLength = 4096;
	// A Response that goes unanswered this often belongs to a cookie that has expired.
	constexpr int32 MaxClientResponses = static_cast<int32>(FStatelessConnectHandler::CookieLifetime / FStatelessConnectHandler::ResendInterval);
}

// Queues the Hello and arms the handshake without sending a handshake packet itself;
// TickClientHandshake sends the first one. Setting ServerConnection also turns IsServer() false
// for this driver.
void UNetDriver::BeginConnect(UNetConnection* Connection)
{
	ServerConnection = Connection;
	Connection->InitConnection(this, USOCK_Pending);
	// The Hello waits in the link until the server answered the handshake.
	FNetPacketWriter Writer;
	// ReceiveHello reads these fields in this order and accepts no bytes after the token, so the
	// two must change together.
	Writer.WriteUInt32(LocalProtocolVersion);
	Writer.WriteUInt32(GetLocalNetworkVersion());
	const FString Token = MakeEncryptionToken();
	// Kept so that ReceiveWelcome can refuse a server that skips the key exchange this client
	// asked for.
	bClientSentEncryptionToken = !Token.IsEmpty();
	Writer.WriteString(Token);
	Connection->SendReliable(ENetMessageKind::Hello, MoveTemp(Writer.Bytes));
	ClientHandshake = EClientHandshake::SendingInitial;
	ClientHandshakePacket = FStatelessConnectHandler::MakeInitialPacket(HandshakeVersion);
	// A negative time means nothing was sent yet, so the first tick sends at once instead of
	// waiting out ResendInterval.
	ClientHandshakeSentTime = -1.0;
}

// An empty result means this process has no key exchange: the Hello then carries an empty token,
// and the server goes straight to its Welcome.
FString UNetDriver::MakeEncryptionToken() const
{
	// The public key, one character per byte, each the byte plus one, so no byte becomes a NUL.
	TArray<uint8> PublicKey;
	if (FNetDelegates::ECDHDelegate == nullptr || !FNetDelegates::ECDHDelegate->GetPublicKey(PublicKey))
	{
		return FString();
	}
	TArray<UTF16CHAR> Units;
	for (uint8 Byte : PublicKey)
	{
		// The sum is an int, so byte 255 becomes 256 rather than wrapping to 0, and byte 0 becomes
		// 1. All results from 1 to 256 fit one UTF-16 unit, well below the surrogates.
		Units.Add(static_cast<UTF16CHAR>(Byte + 1));
	}
	return StringConv::Utf16ToUtf8(Units.GetData(), Units.Num());
}

UGameInstance* UNetDriver::GetEncryptionGameInstance() const
{
	UGameInstance* FromWorld = World ? World->GetGameInstance() : nullptr;
	return FromWorld ? FromWorld : OwningGameInstance;
}

// Counts every connection that is not closed, joined or not. With the default cap of 16 and 2
// places beyond it, the 18th connection still gets in and the 19th does not. The stricter limit on
// players is applied in ReceiveJoin.
bool UNetDriver::HasFreeClientSlot() const
{
	int32 Open = 0;
	for (UNetConnection* Existing : ClientConnections)
	{
		Open += Existing != nullptr && !Existing->IsClosed() ? 1 : 0;
	}
	return !bShutDown && Open < MaxClientConnections + MaxPendingBeyondCap;
}

int32 UNetDriver::CountJoinedClients(const UNetConnection* Except) const
{
	int32 Joined = 0;
	for (const UNetConnection* Existing : ClientConnections)
	{
		// Having a player controller is what counts as joined; a connection still in its login
		// holds a place in HasFreeClientSlot but is not counted here.
		Joined += Existing != nullptr && Existing != Except && !Existing->IsClosed() && Existing->PlayerController != nullptr ? 1 : 0;
	}
	return Joined;
}

// Nothing is initialised or listed when no slot is free. A listed connection stays USOCK_Pending
// until ReceiveJoin opens it.
UNetConnection* UNetDriver::AcceptConnection(UNetConnection* Connection)
{
	if (!HasFreeClientSlot())
	{
		return nullptr;
	}
	Connection->InitConnection(this, USOCK_Pending);
	ClientConnections.Add(Connection);
	return Connection;
}

// A token bucket per source, under a cap shared by all sources in a tick. A bucket starts with 8
// tokens and refills at 4 a second: eight packets at once pass, a ninth at the same moment is
// refused, and a quarter of a second later one more passes.
bool UNetDriver::TakeStrangerHandshake(const FNetAddress& From)
{
	if (StrangerHandshakesThisTick >= MaxStrangerHandshakesPerTick)
	{
		return false;
	}
	// The products wrap, which is well defined for unsigned values. Sources that hash to the same
	// bucket share its allowance; that is the price of a table of fixed size.
	const uint32 Hash = (From.Address * 2654435761u) ^ (static_cast<uint32>(From.Port) * 40503u);
	FStrangerBucket& Bucket = StrangerBuckets[(Hash >> 8) % StrangerBucketCount];
	// Refilled lazily from the time since the bucket was last touched, so no tick has to walk the
	// table. An empty bucket left alone for half a second holds 2 tokens; the minimum keeps a long
	// silence from saving up more than one burst.
	Bucket.Tokens = FMath::Min(StrangerBurst, Bucket.Tokens + static_cast<float>(ElapsedTime - Bucket.RefilledAt) * StrangerRefillPerSecond);
	Bucket.RefilledAt = ElapsedTime;
	if (Bucket.Tokens < 1.f)
	{
		return false;
	}
	Bucket.Tokens -= 1.f;
	// Only packets that pass count against the tick, so a source out of tokens does not use up the
	// share of the others.
	++StrangerHandshakesThisTick;
	return true;
}

UNetConnection* UNetDriver::FindClientConnection(const FNetAddress& Address) const
{
	for (UNetConnection* Connection : ClientConnections)
	{
		if (Connection != nullptr && Connection->GetRemoteNetAddress() == Address)
		{
			return Connection;
		}
	}
	return nullptr;
}

// Datagrams from an address with a connection go to that connection and cost no stranger tokens.
// From other addresses only handshake packets within the allowance get as far as ConnectHandler.
void UNetDriver::ServerReceivedDatagram(const FNetAddress& From, const uint8* Data, int32 Count)
{
	if (bShutDown || !IsServer() || Data == nullptr || Count <= 0)
	{
		return;
	}
	TArray<uint8> Reply;
	if (UNetConnection* Connection = FindClientConnection(From))
	{
		if (!FStatelessConnectHandler::IsHandshakePacket(Data, Count))
		{
			Connection->ReceivedRawPacket(Data, Count);
		}
		else if (ConnectHandler->HandleResponseOfConnected(From, Data, Count, ElapsedTime, Reply))
		{
			SendDatagram(From, Reply.GetData(), Reply.Num());
		}
		return;
	}
	if (!FStatelessConnectHandler::IsHandshakePacket(Data, Count) || !TakeStrangerHandshake(From))
	{
		return;
	}
	switch (ConnectHandler->HandleServerPacket(From, Data, Count, ElapsedTime, Reply))
	{
	case FStatelessConnectHandler::EServerAction::Ignore:
		return;
	case FStatelessConnectHandler::EServerAction::Reply:
		SendDatagram(From, Reply.GetData(), Reply.Num());
		return;
	case FStatelessConnectHandler::EServerAction::Accept:
		// With every slot and every place for a waiting join taken the client hears nothing and
		// retries until its cookie expires.
		if (!HasFreeClientSlot())
		{
			return;
		}
		// The Ack goes out only once the connection is in ClientConnections. The client starts
		// using the link on that Ack, and its packets must then find a connection here, or they
		// would be dropped as a stranger's.
		if (UNetConnection* Connection = CreateClientConnection(From); Connection != nullptr && AcceptConnection(Connection) != nullptr)
		{
			UE_LOG(LogNet, Log, TEXT("%s passed the handshake"), *Connection->LowLevelGetRemoteAddress());
			SendDatagram(From, Reply.GetData(), Reply.Num());
		}
		return;
	}
}

void UNetDriver::ClientReceivedDatagram(const uint8* Data, int32 Count)
{
	if (bShutDown || ServerConnection == nullptr || Data == nullptr || Count <= 0)
	{
		return;
	}
	if (FStatelessConnectHandler::IsHandshakePacket(Data, Count))
	{
		HandleClientHandshakePacket(Data, Count);
		return;
	}
	// The server talks over the link only to addresses it acknowledged.
	if (ClientHandshake == EClientHandshake::Done)
	{
		ServerConnection->ReceivedRawPacket(Data, Count);
	}
}

// Tries the packet as a Challenge first, then as the Ack of the Response last sent. A new
// Challenge is also taken while a Response is already going out: its cookie replaces the old one.
// Once Done, further handshake packets have no effect.
void UNetDriver::HandleClientHandshakePacket(const uint8* Data, int32 Count)
{
	if (ClientHandshake == EClientHandshake::SendingInitial || ClientHandshake == EClientHandshake::SendingResponse)
	{
		TArray<uint8> Response;
		if (FStatelessConnectHandler::MakeResponsePacket(Data, Count, Response))
		{
			ClientHandshake = EClientHandshake::SendingResponse;
			ClientHandshakePacket = MoveTemp(Response);
			// Zeroed before the send, which counts itself, so the first Response for this cookie
			// makes the count 1.
			ClientResponsesSent = 0;
			SendClientHandshakePacket(ClientHandshakePacket);
			return;
		}
	}
	// The Ack is compared with the stored Response, so ClientHandshakePacket must stay as it was
	// sent until this point.
	if (ClientHandshake == EClientHandshake::SendingResponse && FStatelessConnectHandler::IsAckFor(Data, Count, ClientHandshakePacket))
	{
		ClientHandshake = EClientHandshake::Done;
		ClientHandshakePacket.Empty();
		UE_LOG(LogNet, Log, TEXT("%s accepted the handshake"), *ServerConnection->LowLevelGetRemoteAddress());
	}
}

// Goes through LowLevelSend and not the connection's reliable messages, since the link is not in
// use before the handshake is done. Only Responses are counted; Initial packets may repeat without
// limit here.
void UNetDriver::SendClientHandshakePacket(const TArray<uint8>& Packet)
{
	ClientHandshakeSentTime = ElapsedTime;
	ClientResponsesSent += ClientHandshake == EClientHandshake::SendingResponse ? 1 : 0;
	ServerConnection->LowLevelSend(Packet.GetData(), Packet.Num());
}

// Call this only while ClientHandshake is in one of its two sending states and ServerConnection is
// set: neither is tested here, and the packet is emptied once the handshake is Done.
void UNetDriver::TickClientHandshake()
{
	if (ClientHandshakeSentTime >= 0.0 && ElapsedTime - ClientHandshakeSentTime < FStatelessConnectHandler::ResendInterval)
	{
		return;
	}
	if (ClientHandshake == EClientHandshake::SendingResponse && ClientResponsesSent >= MaxClientResponses)
	{
		// The server never acknowledged (full, or the cookie expired): start over.
		ClientHandshake = EClientHandshake::SendingInitial;
		// ClientResponsesSent needs no reset here: it is read only while sending Responses, and
		// the next Challenge zeroes it on the way back to that state.
		ClientHandshakePacket = FStatelessConnectHandler::MakeInitialPacket(HandshakeVersion);
	}
	SendClientHandshakePacket(ClientHandshakePacket);
}

// Completes the options from the local player. Without options given, a player with a nickname
// sends "?Name=Player?UniqueId=..."; options that are given keep their own ids, and get no
// nickname added even if they name none.
void UNetDriver::SendJoin(const FString& Options)
{
	if (ServerConnection == nullptr || ServerConnection->IsClosed())
	{
		return;
	}
	FString JoinOptions = Options;
	UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
	ULocalPlayer* LocalPlayer = GameInstance ? GameInstance->GetFirstGamePlayer() : nullptr;
	if (JoinOptions.IsEmpty() && LocalPlayer != nullptr && !LocalPlayer->GetNickname().IsEmpty())
	{
		JoinOptions = FString(TEXT("?Name=")) + LocalPlayer->GetNickname();
	}
	if (LocalPlayer != nullptr && !JoinOptions.Contains(TEXT("?UniqueId=")))
	{
		JoinOptions += FString(TEXT("?UniqueId=")) + LocalPlayer->GetUniqueId();
	}
	const FUniqueNetIdRepl NetId = LocalPlayer != nullptr ? LocalPlayer->GetPreferredUniqueNetId() : FUniqueNetIdRepl();
	// The two id options stay apart: "?UniqueId=" does not occur within "?UniqueNetId=", so
	// neither search mistakes one for the other.
	if (NetId.IsValid() && !JoinOptions.Contains(TEXT("?UniqueNetId=")))
	{
		JoinOptions += FString(TEXT("?UniqueNetId=")) + NetId.ToLoginOption();
	}
	FNetPacketWriter Writer;
	Writer.WriteString(JoinOptions);
	ServerConnection->SendReliable(ENetMessageKind::Join, MoveTemp(Writer.Bytes));
}

ENetApplyResult UNetDriver::ReceiveHello(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const uint32 Version = Reader.ReadUInt32();
	const uint32 NetworkVersion = Reader.ReadUInt32();
	const FString Token = Reader.ReadString();
	if (Reader.IsError() || Reader.GetBytesLeft() != 0 || Token.Len() > MaxEncryptionTokenLength)
	{
		return ENetApplyResult::Malformed;
	}
	// Versions are compared before the login state. Both must match: the same protocol from
	// another network version is turned away too.
	if (Version != LocalProtocolVersion || NetworkVersion != GetLocalNetworkVersion())
	{
		// The client hears which side is outdated; this server goes on without it.
		UE_LOG(LogNet, Warning, TEXT("%s speaks protocol %u (build %08x), not %u (build %08x)"), *Connection->LowLevelGetRemoteAddress(), Version, NetworkVersion,
			LocalProtocolVersion, GetLocalNetworkVersion());
		FNetPacketWriter Writer;
		Writer.WriteUInt32(LocalProtocolVersion);
		Writer.WriteUInt32(GetLocalNetworkVersion());
		Connection->SendReliable(ENetMessageKind::Upgrade, MoveTemp(Writer.Bytes));
		Connection->Close();
		// Applied says that the message was well formed, not that it had an effect; Malformed is
		// kept for bytes that do not parse or break a limit.
		return ENetApplyResult::Applied;
	}
	// The state alone would not stop a repeated Hello, since it stays Pending until the Join; the
	// flag keeps a second one from asking for another key or sending another Welcome.
	if (Connection->State != USOCK_Pending || Connection->bHelloReceived)
	{
		return ENetApplyResult::Applied;
	}
	Connection->bHelloReceived = true;
	if (Token.IsEmpty())
	{
		ServerSendWelcome(Connection);
	}
	else
	{
		ServerSetUpEncryption(Connection, Token);
	}
	return ENetApplyResult::Applied;
}

// The connection's State stays USOCK_Pending here, because ReceiveJoin accepts a Join only in that
// state. Without a world the map name sent is empty.
void UNetDriver::ServerSendWelcome(UNetConnection* Connection)
{
	FNetPacketWriter Writer;
	Writer.WriteString(World ? World->GetMapName() : FString());
	Connection->SendReliable(ENetMessageKind::Welcome, MoveTemp(Writer.Bytes));
	Connection->ClientLoginState = EClientLoginState::Welcomed;
}

// The Welcome is sent from the key answer and not from here, so until the game instance answers,
// the login waits. Each failure closes the connection instead of going on without encryption.
void UNetDriver::ServerSetUpEncryption(UNetConnection* Connection, const FString& Token)
{
	UGameInstance* GameInstance = GetEncryptionGameInstance();
	if (GameInstance == nullptr)
	{
		UE_LOG(LogNet, Warning, TEXT("Encryption with %s failed: no game instance answers the token"), *Connection->LowLevelGetRemoteAddress());
		Connection->Close();
		return;
	}
	// The game instance may answer later; by then the connection may be gone.
	TWeakObjectPtr<UNetDriver> WeakDriver(this);
	TWeakObjectPtr<UNetConnection> WeakConnection(Connection);
	GameInstance->ReceivedNetworkEncryptionToken(Token, FOnEncryptionKeyResponse::CreateLambda([WeakDriver, WeakConnection](const FEncryptionKeyResponse& Response)
	{
		UNetDriver* Driver = WeakDriver.Get();
		UNetConnection* Target = WeakConnection.Get();
		if (Driver == nullptr || Target == nullptr || Target->IsClosed())
		{
			return;
		}
		TArray<uint8> PublicKey;
		// A success that brings no key counts as a failure.
		if (Response.Response != EEncryptionResponse::Success || Response.EncryptionData.Key.IsEmpty())
		{
			UE_LOG(LogNet, Warning, TEXT("Encryption with %s failed (%s): %s"), *Target->LowLevelGetRemoteAddress(), LexToString(Response.Response), *Response.ErrorMsg);
			Target->Close();
			return;
		}
		if (FNetDelegates::ECDHDelegate == nullptr || !FNetDelegates::ECDHDelegate->GetPublicKey(PublicKey))
		{
			UE_LOG(LogNet, Warning, TEXT("Encryption with %s failed: this server has no public key to send"), *Target->LowLevelGetRemoteAddress());
			Target->Close();
			return;
		}
		Target->SetEncryptionData(Response.EncryptionData);
		FNetPacketWriter Writer;
		Writer.WritePacked(static_cast<uint32>(PublicKey.Num()));
		Writer.WriteBytes(PublicKey.GetData(), PublicKey.Num());
		// Must be queued before the Welcome: a client that sent a token closes the connection if
		// the Welcome finds it without encryption data.
		Target->SendReliable(ENetMessageKind::EncryptionAck, MoveTemp(Writer.Bytes));
		UE_LOG(LogNet, Log, TEXT("Key exchange with %s done"), *Target->LowLevelGetRemoteAddress());
		Driver->ServerSendWelcome(Target);
	}));
}

ENetApplyResult UNetDriver::ReceiveEncryptionAck(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const uint32 Length = Reader.ReadPacked();
	// The key has to fill the rest of the message exactly. This check comes before the bytes are
	// read, so the length is known to lie within the buffer and to fit an int32.
	if (Reader.IsError() || Length != static_cast<uint32>(Reader.GetBytesLeft()) || Length > static_cast<uint32>(MaxEncryptionTokenLength))
	{
		return ENetApplyResult::Malformed;
	}
	const TArray<uint8> ServerKey(Reader.GetCursor(), static_cast<int32>(Length));
	Reader.Skip(static_cast<int32>(Length));
	if (Connection->State != USOCK_Pending || Connection->HasEncryptionData())
	{
		return ENetApplyResult::Applied;
	}
	UGameInstance* GameInstance = GetEncryptionGameInstance();
	if (FNetDelegates::ECDHDelegate == nullptr || GameInstance == nullptr)
	{
		UE_LOG(LogNet, Warning, TEXT("Encryption with %s failed: no key exchange on this client"), *Connection->LowLevelGetRemoteAddress());
		Connection->Close();
		return ENetApplyResult::Applied;
	}
	// Handed over before the game instance is asked, so that the exchange already has the server's
	// key when the answer is worked out.
	FNetDelegates::ECDHDelegate->SetPeerPublicKey(ServerKey);
	TWeakObjectPtr<UNetConnection> WeakConnection(Connection);
	// The answer has to be in by the time the Welcome is handled, since ReceiveWelcome looks for
	// the encryption data it sets.
	GameInstance->ReceivedNetworkEncryptionAck(FOnEncryptionKeyResponse::CreateLambda([WeakConnection](const FEncryptionKeyResponse& Response)
	{
		UNetConnection* Target = WeakConnection.Get();
		if (Target == nullptr || Target->IsClosed())
		{
			return;
		}
		if (Response.Response != EEncryptionResponse::Success || Response.EncryptionData.Key.IsEmpty())
		{
			UE_LOG(LogNet, Warning, TEXT("Encryption with %s failed (%s): %s"), *Target->LowLevelGetRemoteAddress(), LexToString(Response.Response), *Response.ErrorMsg);
			Target->Close();
			return;
		}
		Target->SetEncryptionData(Response.EncryptionData);
		UE_LOG(LogNet, Log, TEXT("Key exchange with %s done"), *Target->LowLevelGetRemoteAddress());
	}));
	return ENetApplyResult::Applied;
}

ENetApplyResult UNetDriver::ReceiveWelcome(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const FString MapName = Reader.ReadString();
	if (Reader.IsError() || Reader.GetBytesLeft() != 0)
	{
		return ENetApplyResult::Malformed;
	}
	// A repeated Welcome finds the state already open and is ignored, so OnWelcome runs once per
	// connection.
	if (Connection->State != USOCK_Pending)
	{
		return ENetApplyResult::Applied;
	}
	if (bClientSentEncryptionToken && !Connection->HasEncryptionData())
	{
		UE_LOG(LogNet, Warning, TEXT("%s welcomed this client without setting up encryption: closing the connection"), *Connection->LowLevelGetRemoteAddress());
		Connection->Close();
		return ENetApplyResult::Applied;
	}
	// Set before the handler runs, as the handler may build the world and call SendJoin from
	// within. The client's side opens here, the server's only when the Join is accepted.
	Connection->State = USOCK_Open;
	Connection->ClientLoginState = EClientLoginState::Welcomed;
	UE_LOG(LogNet, Log, TEXT("Welcomed by %s to %s"), *Connection->LowLevelGetRemoteAddress(), *MapName);
	if (OnWelcome)
	{
		OnWelcome(MapName);
	}
	else
	{
		SendJoin();
	}
	return ENetApplyResult::Applied;
}

// Logs the player in, or closes the connection with the reason as text. A second Join from a
// connection that already has its player changes nothing.
ENetApplyResult UNetDriver::ReceiveJoin(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const FString Options = Reader.ReadString();
	if (Reader.IsError() || Reader.GetBytesLeft() != 0 || Options.Len() > MaxJoinOptionsLength)
	{
		return ENetApplyResult::Malformed;
	}
	if (Connection->State != USOCK_Pending || Connection->PlayerController != nullptr || World == nullptr)
	{
		return ENetApplyResult::Applied;
	}
	FURL JoinURL;
	TArray<FString> Parts;
	// Empty parts are dropped, so the leading "?" yields no option: "?Name=Player?UniqueId=X"
	// becomes "Name=Player" and "UniqueId=X".
	Options.ParseIntoArray(Parts, TEXT("?"), true);
	for (const FString& Part : Parts)
	{
		JoinURL.AddOption(*Part);
	}
	const FString UniqueId = JoinURL.GetOption(TEXT("UniqueId="), TEXT(""));
	if (ULocalPlayer::IsUniqueId(UniqueId))
	{
		// Done before the players are counted: with 16 of 16 joined and one of them this player's
		// old connection, closing that one leaves 15 and the join goes through.
		ReplaceStaleConnection(Connection, UniqueId);
	}
	FString Error;
	// At the cap no spawn is tried and Error stays empty, which the next step turns into the
	// session's full message. A spawn that fails without a text gets the same message.
	APlayerController* PC = CountJoinedClients(Connection) >= MaxClientConnections ? nullptr : World->SpawnPlayActor(Connection, ROLE_AutonomousProxy, JoinURL, Error);
	if (PC == nullptr && Error.IsEmpty())
	{
		Error = AGameSession::GetFullMessage();
	}
	if (PC == nullptr)
	{
		UE_LOG(LogNet, Warning, TEXT("Join of %s refused: %s"), *Connection->LowLevelGetRemoteAddress(), *Error);
		Connection->Close(Error);
		return ENetApplyResult::Applied;
	}
	Connection->State = USOCK_Open;
	Connection->ClientLoginState = EClientLoginState::ReceivedJoin;
	UE_LOG(LogNet, Log, TEXT("%s joined as %s"), *Connection->LowLevelGetRemoteAddress(), *PC->GetName());
	return ENetApplyResult::Applied;
}

void UNetDriver::ReplaceStaleConnection(UNetConnection* Connection, const FString& UniqueId)
{
	// Recorded even when there is nothing to replace, since a later join of the same player finds
	// this connection by it.
	Connection->PlayerUniqueId = UniqueId;
	// A copy: closing a connection takes it out of the list.
	const TArray<UNetConnection*> Existing = ClientConnections;
	for (UNetConnection* Other : Existing)
	{
		// Connection carries the same id by now, so without the test against itself it would be
		// closed too.
		if (Other != nullptr && Other != Connection && !Other->IsClosed() && Other->PlayerUniqueId == UniqueId)
		{
			UE_LOG(LogNet, Log, TEXT("%s joins as the player of %s: that connection is replaced"), *Connection->LowLevelGetRemoteAddress(), *Other->LowLevelGetRemoteAddress());
			Other->Close();
		}
	}
}
