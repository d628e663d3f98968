#include "EncryptionTestGameInstance.h"
#include "EncryptionContextOpenSSL.h"
#include "Game/Social/SocialECDHDelegate.h"
#include "Net/NetPairTest.h"
#include "Net/NetworkDelegates.h"

namespace
{
	// The encryption token a peer makes of its public key: each byte plus one, as a character.
	FString MakeToken(const TArray<uint8>& Key)
	{
		TArray<UTF16CHAR> Units;
		for (uint8 Byte : Key)
		{
			Units.Add(static_cast<UTF16CHAR>(Byte + 1));
		}
		return StringConv::Utf16ToUtf8(Units.GetData(), Units.Num());
	}

	FEncryptionKeyResponse AskToken(UCorvainGameInstance* Instance, const FString& Token)
	{
		FEncryptionKeyResponse Result(EEncryptionResponse::NoKey, TEXT("not answered"));
		Instance->ReceivedNetworkEncryptionToken(Token, FOnEncryptionKeyResponse::CreateLambda([&Result](const FEncryptionKeyResponse& Response) { Result = Response; }));
		return Result;
	}

	FEncryptionKeyResponse AskAck(UCorvainGameInstance* Instance)
	{
		FEncryptionKeyResponse Result(EEncryptionResponse::NoKey, TEXT("not answered"));
		Instance->ReceivedNetworkEncryptionAck(FOnEncryptionKeyResponse::CreateLambda([&Result](const FEncryptionKeyResponse& Response) { Result = Response; }));
		return Result;
	}

	// A host and a client in one process, each with a key exchange of its own installed while
	// its world ticks, as each would have in its own process.
	class FNetworkEncryptionTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			InOptions.ServerGameInstanceClass = UEncryptionTestGameInstance::StaticClass();
			InOptions.ClientGameInstanceClass = UEncryptionTestGameInstance::StaticClass();
			InOptions.bJoinInSetUp = false;
			ASSERT_TRUE(ServerKeys.CreateKeyPair());
			ASSERT_TRUE(ClientKeys.CreateKeyPair());
			BeforePeerTick = [this](bool bServer) { FNetDelegates::ECDHDelegate = bServer ? &ServerKeys : &ClientKeys; };
		}

		virtual void TearDown() override
		{
			FNetPairTest::TearDown();
			FNetDelegates::ECDHDelegate = nullptr;
		}

		FSocialECDHDelegate ServerKeys;
		FSocialECDHDelegate ClientKeys;
	};
}

TEST_F(FNetworkEncryptionTest, HostAndClientDeriveTheSameKeyDuringTheJoin)
{
	ASSERT_TRUE(StepUntil([&] { return IsJoined(); }));
	const TArray<uint8>& ServerKey = ServerSide()->GetEncryptionData().Key;
	const TArray<uint8>& ClientKey = ClientSide()->GetEncryptionData().Key;
	EXPECT_EQ(ServerKey.Num(), FEncryptionContextOpenSSL::SharedKeySize_ECDH);
	EXPECT_EQ(ServerKey, ClientKey);

	TArray<uint8> ServerPublic;
	TArray<uint8> ClientPublic;
	ASSERT_TRUE(ServerKeys.GetPublicKey(ServerPublic));
	ASSERT_TRUE(ClientKeys.GetPublicKey(ClientPublic));
	EXPECT_NE(ServerPublic, ClientPublic);
}

TEST_F(FNetworkEncryptionTest, ATamperedTokenFailsTheJoin)
{
	// Flip one key byte inside the client's Hello while it waits for the server's next frame.
	bool bTampered = false;
	for (int32 Frame = 0; Frame < 120 && !bTampered; ++Frame)
	{
		Step();
		for (FInProcessNetLink::FPacket& Packet : Link->GetQueue(FInProcessNetLink::EDirection::ToServer))
		{
			TArray<FNetMessage> Messages;
			if (FInProcessNetLink::DescribePacket(Packet.Bytes, Messages) && !Messages.IsEmpty() && Messages[0].Kind == ENetMessageKind::Hello)
			{
				// The low byte of a character near the end of the token (UTF-16 on the wire,
				// then its terminator): a byte of the key's Y coordinate.
				Packet.Bytes[Packet.Bytes.Num() - 20] ^= 0x01;
				bTampered = true;
			}
		}
	}
	ASSERT_TRUE(bTampered);
	Step(30);
	EXPECT_FALSE(IsJoined());
	EXPECT_TRUE(ClientSide()->IsClosed());
}

TEST(NetworkEncryptionHooks, TokenAndAcknowledgementAnswers)
{
	UCorvainGameInstance* Instance = NewObject<UEncryptionTestGameInstance>();
	FSocialECDHDelegate Own;
	FSocialECDHDelegate Peer;
	ASSERT_TRUE(Own.CreateKeyPair());
	ASSERT_TRUE(Peer.CreateKeyPair());
	TArray<uint8> PeerPublic;
	ASSERT_TRUE(Peer.GetPublicKey(PeerPublic));
	TArray<uint8> OffCurve = PeerPublic;
	OffCurve[10] ^= 0x5a;
	TArray<uint8> Short = PeerPublic;
	Short.SetNum(Short.Num() - 1);
	// The same point in the hybrid form (0x06 or 0x07 by the parity of Y): valid for the crypto
	// library, refused by the handshake, which takes only the uncompressed form.
	TArray<uint8> Hybrid = PeerPublic;
	Hybrid[0] = static_cast<uint8>(0x06 | (PeerPublic.Last() & 1));

	struct FCase
	{
		const TCHAR* Name;
		FString Token;
		EEncryptionResponse Expected;
		const TCHAR* Message;
	};
	const FCase Cases[] = {
		{TEXT("empty"), FString(), EEncryptionResponse::InvalidToken, TEXT("Encryption token is empty.")},
		{TEXT("not UTF-8"), FString(TEXT("\xff\xfe")), EEncryptionResponse::InvalidToken, TEXT("Encryption token does not decode.")},
		{TEXT("key one byte short"), MakeToken(Short), EEncryptionResponse::InvalidToken, TEXT("Unable to generate key.")},
		{TEXT("point off the curve"), MakeToken(OffCurve), EEncryptionResponse::InvalidToken, TEXT("Unable to generate key.")},
		{TEXT("the hybrid form of a good point"), MakeToken(Hybrid), EEncryptionResponse::InvalidToken, TEXT("Unable to generate key.")},
		{TEXT("good key"), MakeToken(PeerPublic), EEncryptionResponse::Success, TEXT("")},
	};
	FNetDelegates::ECDHDelegate = &Own;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FEncryptionKeyResponse Response = AskToken(Instance, Case.Token);
		EXPECT_EQ(Response.Response, Case.Expected);
		EXPECT_EQ(Response.ErrorMsg, FString(Case.Message));
		EXPECT_EQ(Response.EncryptionData.Key.IsEmpty(), Case.Expected != EEncryptionResponse::Success);
	}

	// The acknowledgement side: the same key from the other pair, and a failure (never a
	// success with an empty key) when the key cannot be derived.
	TArray<uint8> OwnPublic;
	ASSERT_TRUE(Own.GetPublicKey(OwnPublic));
	const FEncryptionKeyResponse Server = AskToken(Instance, MakeToken(PeerPublic));
	FNetDelegates::ECDHDelegate = &Peer;
	Peer.SetPeerPublicKey(OwnPublic);
	const FEncryptionKeyResponse Client = AskAck(Instance);
	EXPECT_EQ(Client.Response, EEncryptionResponse::Success);
	EXPECT_EQ(Client.EncryptionData.Key, Server.EncryptionData.Key);
	Peer.SetPeerPublicKey(OffCurve);
	const FEncryptionKeyResponse Failed = AskAck(Instance);
	EXPECT_EQ(Failed.Response, EEncryptionResponse::Failure);
	EXPECT_EQ(Failed.ErrorMsg, FString(TEXT("Unable to generate key.")));
	EXPECT_TRUE(Failed.EncryptionData.Key.IsEmpty());

	FNetDelegates::ECDHDelegate = nullptr;
	EXPECT_EQ(AskAck(Instance).Response, EEncryptionResponse::Failure);
}
