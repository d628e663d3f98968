#pragma once

#include "CoreMinimal.h"
#include "Engine/NetDriver.h"
#include "IpNetDriver.generated.h"

class UIpConnection;

/*
 * The net driver over one non-blocking UDP socket. A server binds the loopback address at the
 * URL's port and hands every datagram to the driver's handshake and connections by its source
 * address; a client sends to the URL's host (a numeric IPv4 address) and port and takes only
 * datagrams from there. A server's socket is drained by a receive thread of its own, so that a
 * flood of strangers' datagrams neither pushes the live connections' datagrams out of the
 * socket's buffer nor costs the frame a read per datagram: each poll takes the live
 * connections' datagrams first, then the few strangers' handshake packets the thread kept.
 */
UCLASS(Transient, Config = Engine)
class ENGINE_API UIpNetDriver : public UNetDriver
{
	GENERATED_BODY()

public:
	virtual ~UIpNetDriver() override;

	virtual bool InitListen(const FURL& ListenURL, FString& Error) override;
	virtual bool InitConnect(const FURL& ConnectURL, FString& Error) override;
	virtual void Shutdown() override;

	void SendTo(uint32 Address, uint16 Port, const uint8* Data, int32 Count);
	// The port the socket is bound to (useful with port 0).
	uint16 GetLocalPort() const { return LocalPort; }

protected:
	virtual void PollIncoming() override;
	virtual void SendDatagram(const FNetAddress& To, const uint8* Data, int32 Count) override;
	virtual UNetConnection* CreateClientConnection(const FNetAddress& Address) override;

private:
	bool OpenSocket(uint32 BindAddress, uint16 BindPort, FString& Error);
	void CloseSocket();
	void StartReceiveThread();
	void StopReceiveThread();
	void PublishLiveAddresses();
	void PollServerQueue();
	void PollSocketDirectly();

	int32 Socket = -1;
	uint16 LocalPort = 0;
	// A server's receive thread and what it keeps (IpNetDriver.cpp); owned, made at listening.
	struct FReceiver;
	FReceiver* Receiver = nullptr;
};
