/*
 * Accepts connections on a loopback TCP socket from one background thread, reads one request from
 * each, records it and writes back one answer. The constructor opens the socket and starts Run,
 * which polls, accepts and hands each client to ServeOne, and that goes through ReadRequest and
 * NextResponse. The test's threads and the server's thread share the answers and the recorded
 * requests under one mutex, while an atomic flag ends the loops. Stop joins the thread before it
 * closes the listening socket, so Run never polls a closed descriptor.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace
{
constexpr size_t MaxHeaderBytes = 64 * 1024;
// A larger Content-Length is cut down to this, so the recorded body then holds only the first 4
// MiB.
constexpr size_t MaxBodyBytes = 4 * 1024 * 1024;
constexpr int ReadTimeoutMs = 5000;

std::string Lower(std::string Text)
{
	// The lambda takes unsigned char because std::tolower is undefined for the negative values a
	// plain char can have.
	std::transform(Text.begin(), Text.end(), Text.begin(), [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
	return Text;
}

std::string Trim(const std::string& Text)
{
	size_t Begin = Text.find_first_not_of(" \t");
	if (Begin == std::string::npos)
	{
		return std::string();
	}
	size_t End = Text.find_last_not_of(" \t\r");
	return Text.substr(Begin, End - Begin + 1);
}

const char* ReasonOf(int Status)
{
	switch (Status)
	{
	case 200: return "OK";
	case 201: return "Created";
	case 204: return "No Content";
	case 400: return "Bad Request";
	case 401: return "Unauthorized";
	case 403: return "Forbidden";
	case 404: return "Not Found";
	case 500: return "Internal Server Error";
	default: return "Status";
	}
}

bool SendAll(int Socket, const std::string& Data)
{
	size_t Sent = 0;
	while (Sent < Data.size())
	{
		// send may take only part of the data, so the loop goes on from Sent. MSG_NOSIGNAL turns a
		// write to a closed peer into an error return instead of a SIGPIPE that would end the test
		// process.
		ssize_t Count = ::send(Socket, Data.data() + Sent, Data.size() - Sent, MSG_NOSIGNAL);
		if (Count <= 0)
		{
			return false;
		}
		Sent += static_cast<size_t>(Count);
	}
	return true;
}
}

std::string FRecordedHttpRequest::Path() const
{
	return Target.substr(0, Target.find('?'));
}

std::vector<std::pair<std::string, std::string>> FRecordedHttpRequest::Query() const
{
	std::vector<std::pair<std::string, std::string>> Pairs;
	size_t Mark = Target.find('?');
	if (Mark == std::string::npos)
	{
		return Pairs;
	}
	std::string Rest = Target.substr(Mark + 1);
	size_t Start = 0;
	// The bound is <= so that an empty last piece still counts: "a=1&" gives the pairs (a, 1) and
	// two empty strings.
	while (Start <= Rest.size())
	{
		size_t End = Rest.find('&', Start);
		std::string Pair = Rest.substr(Start, End == std::string::npos ? std::string::npos : End - Start);
		size_t Equals = Pair.find('=');
		// Only the first "=" splits: "k=a=b" gives k with the value "a=b", and "k" alone gives k
		// with an empty value.
		Pairs.emplace_back(Pair.substr(0, Equals), Equals == std::string::npos ? std::string() : Pair.substr(Equals + 1));
		if (End == std::string::npos)
		{
			break;
		}
		Start = End + 1;
	}
	return Pairs;
}

std::string FRecordedHttpRequest::Header(const std::string& Name) const
{
	for (const auto& [Key, Value] : Headers)
	{
		if (Lower(Key) == Lower(Name))
		{
			return Value;
		}
	}
	// A missing header and one with an empty value look the same here; HasHeader tells them apart.
	return std::string();
}

bool FRecordedHttpRequest::HasHeader(const std::string& Name) const
{
	return std::any_of(Headers.begin(), Headers.end(), [&](const auto& Pair) { return Lower(Pair.first) == Lower(Name); });
}

FLoopbackHttpServer::FLoopbackHttpServer(int InMaxConnections, std::chrono::milliseconds InLifetime)
	: MaxConnections(InMaxConnections)
	, Lifetime(InLifetime)
{
	ListenSocket = ::socket(AF_INET, SOCK_STREAM, 0);
	if (ListenSocket < 0)
	{
		throw std::runtime_error("socket failed");
	}
	int One = 1;
	::setsockopt(ListenSocket, SOL_SOCKET, SO_REUSEADDR, &One, sizeof(One));
	sockaddr_in Address{};
	Address.sin_family = AF_INET;
	Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	// Port 0 lets the system pick a free port; getsockname below reads back which one it was.
	Address.sin_port = 0;
	if (::bind(ListenSocket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) != 0 || ::listen(ListenSocket, 16) != 0)
	{
		::close(ListenSocket);
		// The destructor does not run when the constructor throws, which is why the socket is
		// closed by hand first.
		throw std::runtime_error("bind/listen failed");
	}
	socklen_t Length = sizeof(Address);
	::getsockname(ListenSocket, reinterpret_cast<sockaddr*>(&Address), &Length);
	Port = ntohs(Address.sin_port);
	// Started last, because Run uses the socket and the other members straight away.
	Thread = std::thread([this] { Run(); });
}

FLoopbackHttpServer::~FLoopbackHttpServer()
{
	Stop();
}

std::string FLoopbackHttpServer::GetBaseUrl() const
{
	return "http://127.0.0.1:" + std::to_string(Port);
}

void FLoopbackHttpServer::Enqueue(FCannedHttpResponse Response)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Queue.push_back(std::move(Response));
}

void FLoopbackHttpServer::SetDefault(FCannedHttpResponse Response)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Default = std::move(Response);
}

void FLoopbackHttpServer::SetResponder(std::function<FCannedHttpResponse(const FRecordedHttpRequest&)> InResponder)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Responder = std::move(InResponder);
}

std::vector<FRecordedHttpRequest> FLoopbackHttpServer::GetRequests() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Requests;
}

size_t FLoopbackHttpServer::GetRequestCount() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Requests.size();
}

void FLoopbackHttpServer::Stop()
{
	// A second call does no harm: the thread is no longer joinable and ListenSocket is already -1.
	bStop = true;
	if (Thread.joinable())
	{
		Thread.join();
	}
	if (ListenSocket >= 0)
	{
		::close(ListenSocket);
		ListenSocket = -1;
	}
}

uint16_t FLoopbackHttpServer::FindClosedPort()
{
	int Socket = ::socket(AF_INET, SOCK_STREAM, 0);
	sockaddr_in Address{};
	Address.sin_family = AF_INET;
	Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	::bind(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address));
	socklen_t Length = sizeof(Address);
	::getsockname(Socket, reinterpret_cast<sockaddr*>(&Address), &Length);
	::close(Socket);
	return ntohs(Address.sin_port);
}

FCannedHttpResponse FLoopbackHttpServer::NextResponse(const FRecordedHttpRequest& Request)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	if (Queue.empty())
	{
		// The responder runs with Mutex held, so it must not call GetRequests, Enqueue or another
		// method of this server that locks it; the thread would wait for itself.
		return Responder ? Responder(Request) : Default;
	}
	FCannedHttpResponse Next = std::move(Queue.front());
	Queue.pop_front();
	return Next;
}

void FLoopbackHttpServer::Run()
{
	const auto Deadline = std::chrono::steady_clock::now() + Lifetime;
	int Served = 0;
	while (!bStop && Served < MaxConnections && std::chrono::steady_clock::now() < Deadline)
	{
		pollfd Poll{ListenSocket, POLLIN, 0};
		// The short timeout lets the loop look at the stop flag and the deadline while no client
		// comes. A blocking accept would leave Stop stuck in join.
		if (::poll(&Poll, 1, 20) <= 0)
		{
			continue;
		}
		int Client = ::accept(ListenSocket, nullptr, nullptr);
		if (Client < 0)
		{
			continue;
		}
		// Counts each accepted connection, even one whose request can't be read.
		++Served;
		// False means that ServeOne kept the socket in HeldSockets, so it must stay open until the
		// loop has ended.
		if (ServeOne(Client))
		{
			::close(Client);
		}
	}
	for (int Held : HeldSockets)
	{
		::close(Held);
	}
	HeldSockets.clear();
}

bool FLoopbackHttpServer::ServeOne(int Client)
{
	FRecordedHttpRequest Request;
	if (!ReadRequest(Client, Request))
	{
		return true;
	}
	{
		// Recorded before the answer is chosen, so a client that has its answer can count on
		// finding the request in GetRequests. The block ends the lock early because NextResponse
		// takes the same mutex.
		std::lock_guard<std::mutex> Lock(Mutex);
		Requests.push_back(Request);
	}
	FCannedHttpResponse Response = NextResponse(Request);
	if (Response.bNeverAnswer)
	{
		HeldSockets.push_back(Client);
		return false;
	}
	std::string Text = "HTTP/1.1 " + std::to_string(Response.Status) + " " + ReasonOf(Response.Status) + "\r\n";
	Text += "Content-Length: " + std::to_string(Response.Body.size()) + "\r\nConnection: close\r\n";
	for (const auto& [Key, Value] : Response.Headers)
	{
		Text += Key + ": " + Value + "\r\n";
	}
	Text += "\r\n" + Response.Body;
	SendAll(Client, Text);
	::shutdown(Client, SHUT_WR);
	return true;
}

bool FLoopbackHttpServer::ReadRequest(int Client, FRecordedHttpRequest& Out)
{
	std::string Data;
	size_t HeaderEnd = std::string::npos;
	size_t ContentLength = 0;
	char Buffer[16384];
	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ReadTimeoutMs);
	while (std::chrono::steady_clock::now() < Deadline && !bStop)
	{
		// The 4 is the blank line "\r\n\r\n": headers that end at offset 100 with a Content-Length
		// of 20 need 124 bytes.
		if (HeaderEnd != std::string::npos && Data.size() >= HeaderEnd + 4 + ContentLength)
		{
			break;
		}
		pollfd Poll{Client, POLLIN, 0};
		if (::poll(&Poll, 1, 20) <= 0)
		{
			continue;
		}
		ssize_t Count = ::recv(Client, Buffer, sizeof(Buffer), 0);
		if (Count <= 0)
		{
			return false;
		}
		Data.append(Buffer, static_cast<size_t>(Count));
		if (HeaderEnd == std::string::npos)
		{
			// Searches everything received so far, as the blank line may be split across two
			// reads.
			HeaderEnd = Data.find("\r\n\r\n");
			if (HeaderEnd == std::string::npos)
			{
				if (Data.size() > MaxHeaderBytes)
				{
					return false;
				}
				continue;
			}
			size_t LineEnd = Data.find("\r\n");
			std::string RequestLine = Data.substr(0, LineEnd);
			size_t FirstSpace = RequestLine.find(' ');
			size_t SecondSpace = RequestLine.find(' ', FirstSpace + 1);
			if (FirstSpace == std::string::npos || SecondSpace == std::string::npos)
			{
				return false;
			}
			Out.Method = RequestLine.substr(0, FirstSpace);
			Out.Target = RequestLine.substr(FirstSpace + 1, SecondSpace - FirstSpace - 1);
			size_t Line = LineEnd + 2;
			// The last header line ends at HeaderEnd itself, where the first half of the blank
			// line is found, so Next is never npos.
			while (Line < HeaderEnd)
			{
				size_t Next = Data.find("\r\n", Line);
				std::string HeaderLine = Data.substr(Line, Next - Line);
				size_t Colon = HeaderLine.find(':');
				if (Colon != std::string::npos)
				{
					Out.Headers.emplace_back(Trim(HeaderLine.substr(0, Colon)), Trim(HeaderLine.substr(Colon + 1)));
				}
				Line = Next + 2;
			}
			std::string Length = Out.Header("Content-Length");
			// A missing header gives an empty string, which strtoull reads as 0, so the request
			// ends at its headers.
			ContentLength = std::min<size_t>(std::strtoull(Length.c_str(), nullptr, 10), MaxBodyBytes);
			// A client that sends this header may hold its body back until the interim answer
			// arrives.
			if (Lower(Out.Header("Expect")) == "100-continue")
			{
				SendAll(Client, "HTTP/1.1 100 Continue\r\n\r\n");
			}
		}
	}
	if (HeaderEnd == std::string::npos)
	{
		return false;
	}
	// Bytes beyond ContentLength are dropped.
	Out.Body = Data.substr(HeaderEnd + 4, ContentLength);
	return true;
}
